// Loads a scene file into a live engine: the file is read and every id it names is resolved
// against the file and the live scene before anything is created, so a bad file creates nothing.
#pragma once

#include <string>

#include "scene/engine.hpp"
#include "scenefile/scene_desc.hpp"

namespace scenefile {

// Throws SceneError when `desc` names a node, controller or handler that neither it nor the live
// engine has, or an id that is already taken.
void resolve(const SceneDesc& desc, const scene::Engine& engine);
// Creates nodes, then controllers, then their bindings, then the clicks. `desc` must resolve.
void build(const SceneDesc& desc, scene::Engine& engine);

// Reads, resolves and builds; throws SceneError with nothing created.
SceneDesc load_scene(const std::string& path, scene::Engine& engine);

}  // namespace scenefile
