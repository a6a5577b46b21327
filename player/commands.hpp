// The headless commands of the `guide` program. Each returns the exit status; problems go to
// `err` after `out` has been flushed, so that a shared terminal shows events in order.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace player {

// `guide play SCENE [SCRIPT]`: the script is read from `script_path`, or from `stdin_script`
// when there is none.
int play(const std::string& scene_path, const std::optional<std::string>& script_path,
         std::istream& stdin_script, std::ostream& out, std::ostream& err);

// `guide check SCENE` of a scene without looks: loads it and prints its warnings; 0 when it
// loads. A scene with looks needs the drawing layer for their warnings: then nothing is printed
// and the status is that of `check_looks`.
int check(const std::string& scene_path, std::ostream& out, std::ostream& err,
          const std::function<int()>& check_looks);

}  // namespace player
