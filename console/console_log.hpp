// The engine log as the front ends print it: one line per entry on their output stream.
#pragma once

#include <ostream>

#include "scene/log.hpp"

namespace console {

class ConsoleLog final : public scene::LogSink {
 public:
  explicit ConsoleLog(std::ostream& out) : out_(out) {}
  // "info: TEXT"
  void info(std::string_view text) override;
  // "error: CLASS.OPERATION: MESSAGE"
  void error(std::string_view class_name, std::string_view operation,
             std::string_view message) override;

 private:
  std::ostream& out_;
};

}  // namespace console
