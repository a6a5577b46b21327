/*
 * Writes each log entry as one line, passing its parts through printable() so that a newline in a
 * message cannot split it.
 */
#include "console/console_log.hpp"

#include "console/printable.hpp"

namespace console {

void ConsoleLog::info(std::string_view text) { out_ << "info: " << printable(text) << '\n'; }

void ConsoleLog::error(std::string_view class_name, std::string_view operation,
                       std::string_view message) {
  out_ << "error: " << printable(class_name) << '.' << printable(operation) << ": "
       << printable(message) << '\n';
}

}  // namespace console
