// `guide compile SCENE --out FILE`: the scene checked as `guide check` checks it, then written in
// its compiled form (scenefile/compiled_scene.hpp), which the browser's app loads. A scene with
// any warning is not compiled, so that what a build ships has passed every check.
#pragma once

#include <ostream>
#include <string>

namespace drawn {

// Prints the warnings, as `guide check`; 0 once FILE holds the compiled scene, whole, 1 when a
// warning stopped it, 2 when the scene does not load or FILE cannot be written.
int compile(const std::string& scene_path, const std::string& out_path, std::ostream& out,
            std::ostream& err);

}  // namespace drawn
