// The bundled guide loaded into an engine with its looks and its start frame run: where the
// benchmarks of its handlers, its drawing and its caches start.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench/guide_scene.hpp"
#include "draw/looks.hpp"
#include "front/scene_looks.hpp"
#include "scene/engine.hpp"
#include "scenefile/scene_load.hpp"

namespace bench {

struct BundledGuide {
  BundledGuide() : desc(scenefile::load_scene(GUIDE_BUNDLED_SCENE, engine)) {
    front::attach_looks(desc, engine.scene(), looks);
    engine.run_frame();
  }

  scene::NodeHandle node(std::string_view id) const {
    std::optional<scene::NodeHandle> found = engine.scene().find(id);
    if (!found) throw std::runtime_error("the bundled guide has no node " + std::string(id));
    return *found;
  }
  // Clicks the button `id` and runs the frame after it, as a tap in the window does.
  void tap(std::string_view id) {
    engine.click(node(id));
    engine.run_frame();
  }

  QuietLog log;
  scene::Engine engine{log};
  draw::Looks looks;
  scenefile::SceneDesc desc;
};

}  // namespace bench
