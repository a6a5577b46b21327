// Reads a scene file into a SceneDesc: YAML syntax, the keys of each entry, ids, and the classes,
// fields and handlers named against the controller registry. Node and controller ids are
// resolved later, against the live engine (scene_load.hpp).
#pragma once

#include <string>
#include <string_view>

#include "player/scene_desc.hpp"

namespace player {

// Throws SceneError.
SceneDesc read_scene_file(const std::string& path);

// Letters, digits, '_' and '-', at least one.
bool valid_id(std::string_view id);

}  // namespace player
