// What every laid-out screen of the window must hold: no scrolling box too short to drag
// (checks/screen_rules.hpp), each box's visible part inside the window, a box that nothing
// scrolls wholly inside it, a box in a scroller inside the scroller's visible part, and no two
// buttons overlapping unless the scene stacks them (an ancestor of the one holds the other, they
// lie in different children of an overlay or in different roots, or one lies in a full-screen
// box that the other is not in). The window soak fails on the first it finds.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "draw/looks.hpp"
#include "draw/screen.hpp"
#include "scene/scene.hpp"

namespace checks {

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
    bool full_screen = false;
  };
  std::unordered_map<std::string, Node> nodes_;
};

// Each broken rule, in box order, then the overlapping buttons; `text_scale` is the one the
// screen was laid out at.
std::vector<std::string> layout_warnings(const draw::Screen& screen, const SceneShape& shape,
                                         float text_scale);

}  // namespace checks
