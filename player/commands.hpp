// The two commands of the `guide` program. Each returns the exit status; problems go to `err`
// after `out` has been flushed, so that a shared terminal shows events in order.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace player {

// `guide play SCENE [SCRIPT]`: the script is read from `script_path`, or from `stdin_script`
// when there is none.
int play(const std::string& scene_path, const std::optional<std::string>& script_path,
         std::istream& stdin_script, std::ostream& out, std::ostream& err);

// `guide check SCENE`: loads the scene and prints its warnings, of the looks too; 0 when it
// loads.
int check(const std::string& scene_path, std::ostream& out, std::ostream& err);

}  // namespace player
