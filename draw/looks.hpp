// The looks of the live scene's nodes, kept beside the engine's scene and keyed by node, so
// that the engine layer knows nothing of drawing. A destroyed node's handle never resolves, so
// its look is never found again. Front ends attach a scene file's looks (front/scene_looks.hpp).
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "look/look.hpp"
#include "scene/scene.hpp"

namespace draw {

class Looks {
 public:
  void set(scene::NodeHandle node, std::shared_ptr<const look::Look> look);
  const look::Look* find(scene::NodeHandle node) const;
  // Drops the looks of nodes that are gone.
  void forget_dead(const scene::Scene& scene);
  // The images that the looks held name; valid while those looks are held.
  std::unordered_set<std::string_view> images() const;

 private:
  std::unordered_map<scene::NodeHandle, std::shared_ptr<const look::Look>> by_node_;
};

}  // namespace draw
