/*
 * Writes log messages to `out_` as single entries: `info: TEXT`, or `error: CLASS.OPERATION:
 * MESSAGE` for a failed operation.
 */
#include "player/console_log.hpp"

namespace player {

void ConsoleLog::info(std::string_view text) { out_ << "info: " << text << '\n'; }

void ConsoleLog::error(std::string_view class_name, std::string_view operation,
                       std::string_view message) {
  out_ << "error: " << class_name << '.' << operation << ": " << message << '\n';
}

}  // namespace player
