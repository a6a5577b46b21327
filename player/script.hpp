// A player script read into commands, one a line, as it runs: a script may be endless (a pipe),
// and only the line being read is held. Names of nodes and controllers are looked up only when
// their line runs, since `load` and `destroy` change the scene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/printable.hpp"

namespace player {

// The longest script line, its newline not counted.
inline constexpr std::size_t max_script_line_bytes = 4096;

// A script that cannot run; what() is "SCRIPT:LINE: message", one line whatever the script's
// name and the message hold.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& script, std::uint64_t line, const std::string& message)
      : std::runtime_error(
            console::printable(script + ":" + std::to_string(line) + ": " + message)) {}
};

struct Command {
  enum class Kind {
    frame,
    back,
    click,
    call,
    show,
    hide,
    destroy,
    load,
    ads_ready,
    ads_fail,
    ads_close,
    expect,
    dump,
    clock
  };
  Kind kind;
  // Counted in 64 bits: an endless script (a pipe) may pass 2^31 lines.
  std::uint64_t line;
  // frame: how many frames; clock: how many seconds on.
  int count = 1;
  // ads_ready: the answer; expect: the state expected.
  bool yes = false;
  // Node ids; call: controller and handler; load: the scene path; ads_fail: the operation.
  std::vector<std::string> args;
};

class ScriptReader {
 public:
  // Reads `in`, named `name` in messages.
  ScriptReader(std::string name, std::istream& in) : name_(std::move(name)), in_(&in) {}
  // The script in the file `path`, or in `stdin_script` when there is none. Throws
  // std::runtime_error naming the file when it cannot be opened or is a directory; a named pipe
  // is read as it comes.
  static ScriptReader open(const std::optional<std::string>& path, std::istream& stdin_script);

  // The next command, or nothing at the end of the script. Throws ScriptError at a malformed line,
  // a line past the longest allowed, or a read error.
  std::optional<Command> next();
  const std::string& name() const { return name_; }

 private:
  ScriptReader(std::string name, std::unique_ptr<std::streambuf> file);

  std::string name_;
  std::unique_ptr<std::streambuf> file_;
  std::unique_ptr<std::istream> file_stream_;
  std::istream* in_;
  std::uint64_t line_ = 0;
  std::string text_;
};

}  // namespace player
