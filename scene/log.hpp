// Where the engine's log goes: the debug lines of the controllers, and every failure that ended
// a hook or handler.
#pragma once

#include <string_view>

namespace scene {

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void info(std::string_view text) = 0;
  // `operation` is the handler's name, "start" or "frame".
  virtual void error(std::string_view class_name, std::string_view operation,
                     std::string_view message) = 0;
};

}  // namespace scene
