#include "console/console_log.hpp"

namespace console {

void ConsoleLog::info(std::string_view text) { out_ << "info: " << text << '\n'; }

void ConsoleLog::error(std::string_view class_name, std::string_view operation,
                       std::string_view message) {
  out_ << "error: " << class_name << '.' << operation << ": " << message << '\n';
}

}  // namespace console
