// The engine log as the front ends print it: one line per entry on their output stream.
#pragma once

#include "console/out.hpp"
#include "scene/log.hpp"

namespace console {

class ConsoleLog final : public scene::LogSink {
 public:
  explicit ConsoleLog(Out out) : out_(out) {}
  // "info: TEXT"
  void info(std::string_view text) override;
  // "error: CLASS.OPERATION: MESSAGE"
  void error(std::string_view class_name, std::string_view operation,
             std::string_view message) override;

 private:
  Out out_;
};

}  // namespace console
