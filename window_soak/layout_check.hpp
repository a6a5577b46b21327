// What every laid-out screen of the window must hold: each box's visible part inside the window,
// a box that nothing scrolls wholly inside it, a box in a scroller inside the scroller's visible
// part, and no two buttons overlapping unless the scene stacks them (an ancestor of the one
// holds the other, or they lie in different children of an overlay or in different roots).
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "draw/looks.hpp"
#include "draw/screen.hpp"
#include "scene/scene.hpp"

namespace window_soak {

// The scene's tree and looks, by node id, from a scene built from the same file.
class SceneShape {
 public:
  SceneShape(const scene::Scene& scene, const draw::Looks& looks);
  // True when buttons `a` and `b` may overlap on screen.
  bool may_overlap(const std::string& a, const std::string& b) const;

 private:
  struct Node {
    std::string parent;  // empty for a root
    bool overlay = false;
  };
  std::unordered_map<std::string, Node> nodes_;
};

// The first broken rule, or nothing.
std::optional<std::string> check_layout(const draw::Screen& screen, const SceneShape& shape);

}  // namespace window_soak
