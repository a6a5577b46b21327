// A player script parsed into commands, one a line. The whole script is parsed before it runs,
// so a malformed line is rejected before anything happens; names of nodes and controllers are
// looked up only when their line runs, since `load` and `destroy` change the scene.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace player {

// The longest script line, its newline not counted.
inline constexpr std::size_t max_script_line_bytes = 4096;

// A script that cannot run; what() is "SCRIPT:LINE: message".
class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& script, int line, const std::string& message)
      : std::runtime_error(script + ":" + std::to_string(line) + ": " + message) {}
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
    dump
  };
  Kind kind;
  int line;
  // frame: how many frames.
  int count = 1;
  // ads_ready: the answer; expect: the state expected.
  bool yes = false;
  // Node ids; call: controller and handler; load: the scene path; ads_fail: the operation.
  std::vector<std::string> args;
};

struct Script {
  std::string name;
  std::vector<Command> commands;
};

// Throws ScriptError at the first malformed line.
Script parse_script(const std::string& name, std::istream& in);
// The script in the file `path`, or in `stdin_script` when there is none; also throws
// std::runtime_error when the file cannot be opened.
Script read_script(const std::optional<std::string>& path, std::istream& stdin_script);

}  // namespace player
