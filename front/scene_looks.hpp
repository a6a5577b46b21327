// How a front end that draws brings a scene file in: the file loaded into the engine, the images
// that its looks name decoded, and its looks attached to the nodes just built, so that drawing
// itself knows nothing of the file. The window, the shots and layouts, and the looks' check all
// do it through here.
#pragma once

#include <string>

#include "draw/images.hpp"
#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "scene/engine.hpp"
#include "scene/scene.hpp"
#include "scenefile/scene_desc.hpp"

namespace front {

// What an image that cannot be read does: stop the scene, or lay out as an empty box.
enum class BadImages { refuse, lay_out_empty };

// Decodes every image of `desc`'s looks; throws scenefile::SceneError at the image key of the
// first that cannot be read.
void check_images(const scenefile::SceneDesc& desc, draw::Images& images);
// Attaches `desc`'s looks to the nodes of it that `scene` has just built.
void attach_looks(const scenefile::SceneDesc& desc, const scene::Scene& scene, draw::Looks& looks);
// check_images() (or, with lay_out_empty, the images that can be read), then attach_looks().
void add_looks(const scenefile::SceneDesc& desc, const scene::Scene& scene, draw::Images& images,
               draw::Looks& looks, BadImages bad_images = BadImages::refuse);
// The same for a compiled scene, whose images come decoded with it (desc.images): nothing is
// read from a file. Throws scenefile::SceneError for an image that does not make a picture, or
// that a look names and the scene lacks.
void add_compiled_looks(const scenefile::SceneDesc& desc, const scene::Scene& scene,
                        draw::Images& images, draw::Looks& looks);
// After a scene change: drops the looks of the nodes that went, and the images that no look
// left names, so that a replaced scene's neither holds memory nor counts against the limits.
void forget_replaced(const scene::Scene& scene, draw::Images& images, draw::Looks& looks);
// Loads the scene file at `path` into `engine`, then add_looks(); throws scenefile::SceneError.
scenefile::SceneDesc load_with_looks(const std::string& path, scene::Engine& engine,
                                     draw::Images& images, draw::Looks& looks);

// The engine's buttons, for draw::lay_out().
draw::ButtonTest buttons_of(const scene::Engine& engine);

}  // namespace front
