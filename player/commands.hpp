// The headless commands of the `guide` program. Each returns the exit status; problems go to
// `err` after `out` has been flushed, so that a shared terminal shows events in order.
#pragma once

#include <exception>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "player/reader_options.hpp"
#include "scenefile/scene_desc.hpp"

namespace player {

// Prints what stopped a command, after its output so far; the exit status 2.
int report(std::ostream& out, std::ostream& err, const std::exception& problem);
// The warnings of the scene itself (bindings and registration order), one line each.
void print_scene_warnings(const scenefile::SceneDesc& desc, std::ostream& out);

// `guide play SCENE [SCRIPT]`: the script is read from `script_path`, or from `stdin_script`
// when there is none.
int play(const std::string& scene_path, const std::optional<std::string>& script_path,
         std::istream& stdin_script, std::ostream& out, std::ostream& err,
         const ReaderOptions& reader = {});

// `guide check SCENE` of a scene without looks: loads it and prints its warnings; 0 when it
// loads. A scene with looks needs the drawing layer for their warnings: then nothing is printed
// and the status is that of `check_looks`.
int check(const std::string& scene_path, std::ostream& out, std::ostream& err,
          const std::function<int()>& check_looks);

}  // namespace player
