/*
 * Checks a laid-out screen against the tree it came from. SceneShape flattens the scene into
 * parent links by node id, and layout_warnings() goes over the boxes once for the rules on a
 * single box, gathering the visible buttons as it goes. It then compares those buttons in pairs,
 * and asks the shape about the ones that meet.
 */
#include "checks/layout_rules.hpp"

#include <optional>
#include <sstream>

#include "checks/screen_rules.hpp"

namespace checks {
namespace {

// Layout works in floats; a quarter pixel is no visible fault.
constexpr float tolerance = 0.25f;

// The slack applies at each edge: in a window 360 wide, a box ending at 360.2 is inside and one
// ending at 360.5 is not.
bool inside(const draw::Rect& inner, const draw::Rect& outer) {
  return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
         inner.x + inner.w <= outer.x + outer.w + tolerance &&
         inner.y + inner.h <= outer.y + outer.h + tolerance;
}

std::string text(const draw::Rect& r) {
  std::ostringstream out;
  out << '{' << r.x << ", " << r.y << ", " << r.w << ", " << r.h << '}';
  return out.str();
}

}  // namespace

SceneShape::SceneShape(const scene::Scene& scene, const draw::Looks& looks) {
  std::vector<std::pair<scene::NodeHandle, std::string>> todo;
  for (scene::NodeHandle root : scene.roots()) todo.emplace_back(root, "");
  while (!todo.empty()) {
    // Copied rather than bound by reference, because pop_back() destroys the entry.
    auto [node, parent] = todo.back();
    todo.pop_back();
    const look::Look* look = looks.find(node);
    const std::string& id = scene.id(node);
    nodes_[id] = {parent, look && look->arrange == look::Arrange::overlay,
                  look && look->full_screen};
    for (scene::NodeHandle child : scene.children(node)) todo.emplace_back(child, id);
  }
}

// Records the way from `a` to its root, then climbs from `b` to the first node on it. For `a`
// under L and `b` under R, both children of one node, that node decides: true if it is an overlay
// or a full-screen box lies on either way up to it, else false.
bool SceneShape::may_overlap(const std::string& a, const std::string& b) const {
  // The path of `a` up to its root, each with the child it came through and whether a
  // full-screen box lies on the way there.
  struct Step {
    // Empty for `a` itself, which is how the climb from `b` sees that `a` holds it.
    std::string child;
    bool full_screen = false;
  };
  std::unordered_map<std::string, Step> up_from_a;
  std::string child, at = a;
  bool full_screen = false;
  for (;;) {
    up_from_a[at] = {child, full_screen};
    auto it = nodes_.find(at);
    if (it == nodes_.end() || it->second.parent.empty()) break;
    // Added after the node's own step is stored, so a step's flag covers only the nodes below it:
    // a full-screen common ancestor does not excuse an overlap between its children.
    full_screen = full_screen || it->second.full_screen;
    child = at;
    at = it->second.parent;
  }
  child.clear();
  at = b;
  full_screen = false;
  for (;;) {
    if (auto hit = up_from_a.find(at); hit != up_from_a.end()) {
      // The lowest common ancestor: one holds the other, an overlay stacks them, or a
      // full-screen box below it covers the other.
      if (hit->second.child.empty() || child.empty()) return true;
      if (hit->second.full_screen || full_screen) return true;
      auto it = nodes_.find(at);
      return it != nodes_.end() && it->second.overlay;
    }
    auto it = nodes_.find(at);
    // An id that the shape does not know ends here too, and counts as free to overlap.
    if (it == nodes_.end() || it->second.parent.empty()) return true;  // different roots
    full_screen = full_screen || it->second.full_screen;
    child = at;
    at = it->second.parent;
  }
}

std::vector<std::string> layout_warnings(const draw::Screen& screen, const SceneShape& shape,
                                         float text_scale) {
  const draw::Rect window{0, 0, screen.width, screen.height};
  std::vector<std::string> found;
  std::vector<std::size_t> buttons;
  for (std::size_t i = 0; i < screen.boxes.size(); ++i) {
    const draw::Box& box = screen.boxes[i];
    // Comes before the test for an empty clip, so that a scroller with no visible part is still
    // judged.
    if (std::optional<std::string> squeezed = squeezed_scroller(box, box.id, text_scale)) {
      found.push_back(std::move(*squeezed));
    }
    // A box with nothing visible breaks no rule of position and is not gathered as a button. Of
    // the three rules below, a box is reported for the first it breaks.
    if (box.clip.empty()) continue;
    if (!inside(box.clip, window)) {
      found.push_back("box " + box.id + " shows at " + text(box.clip) + ", outside the window");
    } else if (!box.scroller && !inside(box.rect, window)) {
      // Tests the whole rectangle, since the visible part can lie inside the window while the box
      // itself runs out of it.
      found.push_back("box " + box.id + " lies at " + text(box.rect) +
                      ", outside the window, in no scroller");
    } else if (box.scroller && *box.scroller != i &&
               !inside(box.clip, screen.boxes[*box.scroller].clip)) {
      found.push_back("box " + box.id + " shows at " + text(box.clip) + ", outside its scroller " +
                      screen.boxes[*box.scroller].id);
    }
    // Takes the box that is the button itself, not those that merely belong to one.
    if (box.button == i && box.node) buttons.push_back(i);
  }
  for (std::size_t a = 0; a < buttons.size(); ++a) {
    for (std::size_t b = a + 1; b < buttons.size(); ++b) {
      const draw::Box& p = screen.boxes[buttons[a]];
      const draw::Box& q = screen.boxes[buttons[b]];
      draw::Rect both = p.clip.intersect(q.clip);
      // Buttons that share an edge, or a strip up to a quarter pixel wide, only touch.
      if (both.w <= tolerance || both.h <= tolerance) continue;
      // Asked only of pairs that meet, as each call builds a map of the way up.
      if (shape.may_overlap(p.id, q.id)) continue;
      found.push_back("buttons " + p.id + " " + text(p.clip) + " and " + q.id + " " + text(q.clip) +
                      " overlap");
    }
  }
  return found;
}

}  // namespace checks
