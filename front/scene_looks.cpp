/*
 * Brings the images that a scene description's looks name into draw::Images and ties the looks to
 * live nodes in draw::Looks. Both add functions settle the images first and attach last, so an
 * image error thrown on the way leaves `looks` as it was. Nodes are found by id, which means the
 * scene must already be built from the same description. After a scene change, forget_replaced()
 * prunes both stores.
 */
#include "front/scene_looks.hpp"

#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "scenefile/scene_load.hpp"

namespace front {

namespace {

// The images of a node's looks, in each theme, with where the file names them.
template <class Visit>
void each_image(const scenefile::NodeDesc& node, Visit&& visit) {
  // A dark look that names the same image as the light one gets no second visit: a.png in both
  // gives one visit, with the light look's mark.
  if (node.look && node.look->image) visit(*node.look->image, node.image_mark);
  if (node.dark_look && node.dark_look->image && node.dark_look->image != node.look->image)
    visit(*node.dark_look->image, node.dark_image_mark);
}

}  // namespace

void check_images(const scenefile::SceneDesc& desc, draw::Images& images) {
  for (const scenefile::NodeDesc& node : desc.nodes) {
    each_image(node, [&](const std::string& path, scenefile::Mark mark) {
      try {
        images.load(path);
      } catch (const std::runtime_error& problem) {
        // Rethrown with the node's mark so the error points into the scene file; it ends the walk,
        // and images loaded before it stay in `images`.
        throw scenefile::SceneError(desc.file, mark,
                                    "cannot read image '" + path + "': " + problem.what());
      }
    });
  }
}

void attach_looks(const scenefile::SceneDesc& desc, const scene::Scene& scene, draw::Looks& looks) {
  for (const scenefile::NodeDesc& node : desc.nodes) {
    if (!node.look) continue;
    // An id that the scene does not hold is passed over without an error.
    if (std::optional<scene::NodeHandle> handle = scene.find(node.id))
      looks.set(*handle, node.look, node.dark_look);
  }
  looks.set_window(desc.window, desc.dark_window);
}

void add_looks(const scenefile::SceneDesc& desc, const scene::Scene& scene, draw::Images& images,
               draw::Looks& looks, BadImages bad_images) {
  if (bad_images == BadImages::refuse) {
    check_images(desc, images);
  } else {
    for (const scenefile::NodeDesc& node : desc.nodes) {
      each_image(node, [&](const std::string& path, scenefile::Mark) {
        // The try sits inside the visit, so one unreadable image does not keep the later ones from
        // loading.
        try {
          images.load(path);
        } catch (const std::runtime_error&) {
        }
      });
    }
  }
  attach_looks(desc, scene, looks);
}

void add_compiled_looks(const scenefile::SceneDesc& desc, const scene::Scene& scene,
                        draw::Images& images, draw::Looks& looks) {
  for (const scenefile::ImageDesc& image : desc.images) {
    try {
      images.add(image.path, image.width, image.height, image.rgba);
    } catch (const std::runtime_error& problem) {
      throw scenefile::SceneError(desc.file, "image '" + image.path + "': " + problem.what());
    }
  }
  // Runs after every image is added, because find() is what tells a missing image here.
  for (const scenefile::NodeDesc& node : desc.nodes) {
    for (const look::Look* look : {node.look.get(), node.dark_look.get()}) {
      if (look && look->image && !images.find(*look->image)) {
        throw scenefile::SceneError(desc.file, "node '" + node.id + "' shows the image '" +
                                                   *look->image + "', which the scene lacks");
      }
    }
  }
  attach_looks(desc, scene, looks);
}

void forget_replaced(const scene::Scene& scene, draw::Images& images, draw::Looks& looks) {
  // Dead looks go first; otherwise their images would still count as named below and be kept.
  looks.forget_dead(scene);
  const std::unordered_set<std::string_view> named = looks.images();
  images.keep_only([&](std::string_view path) { return named.contains(path); });
}

scenefile::SceneDesc load_with_looks(const std::string& path, scene::Engine& engine,
                                     draw::Images& images, draw::Looks& looks) {
  scenefile::SceneDesc desc = scenefile::load_scene(path, engine);
  // The engine already holds the scene here, so a refused image throws with the scene left loaded.
  add_looks(desc, engine.scene(), images, looks);
  return desc;
}

draw::ButtonTest buttons_of(const scene::Engine& engine) {
  // Holds the engine by reference, so the engine must outlive the returned test.
  return [&engine](scene::NodeHandle node) { return engine.is_button(node); };
}

}  // namespace front
