// The warnings of `guide check` about how a scene looks: text with too little contrast, buttons
// smaller than a fingertip, text that does not fit, buttons with nothing to read and scrolling
// boxes too short to drag (checks/screen_rules.hpp). Found on the layouts the window would draw
// at 360x640 with the ad strip kept free, at text scale 1 and again at 2; and a word that would
// break inside, in the narrowest window, of the texts that controllers write.
#pragma once

#include <vector>

#include "scene/engine.hpp"
#include "scenefile/scene_check.hpp"
#include "scenefile/scene_desc.hpp"

namespace checks {

// `engine` holds the scene that `desc` was just loaded into; its nodes' own states are changed
// while the check runs and put back to the file's afterwards. The warnings come in file order of
// the nodes, at each node's look. Throws std::runtime_error when the default font cannot be
// found or opened.
std::vector<scenefile::Warning> look_warnings(const scenefile::SceneDesc& desc,
                                              scene::Engine& engine);

}  // namespace checks
