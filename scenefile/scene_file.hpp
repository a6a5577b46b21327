// Reads a scene file into a SceneDesc: YAML syntax, the limits of scene_desc.hpp, the keys of
// each entry, ids, and the classes, fields and handlers named against the controller registry.
// Node and controller ids are resolved later, against the live engine (scene_load.hpp).
#pragma once

#include <string>
#include <string_view>

#include "scenefile/scene_desc.hpp"

namespace scenefile {

// Throws SceneError.
SceneDesc read_scene_file(const std::string& path);
// The same for the text of a scene file; `file` names it in messages.
SceneDesc read_scene_text(std::string_view text, const std::string& file);

// Letters, digits, '_' and '-', at least one and at most max_id_length.
bool valid_id(std::string_view id);

}  // namespace scenefile
