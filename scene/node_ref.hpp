// A controller field that the scene binds to one node. It does not own the node; its live test
// tells whether it is set and its node still exists, and showing or hiding through a reference
// that fails the test raises the null-reference failure.
#pragma once

#include <optional>
#include <string_view>

#include "scene/scene.hpp"

namespace scene {

class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(Scene& scene, NodeHandle node) : scene_(&scene), node_(node) {}

  // Set, and its node not destroyed.
  bool live() const { return scene_ != nullptr && scene_->alive(node_); }
  void show() const { set_shown(true); }
  void hide() const { set_shown(false); }
  void set_shown(bool shown) const;

  // Points the reference at `node`, keeping its name.
  void bind(Scene& scene, NodeHandle node) {
    scene_ = &scene;
    node_ = node;
  }
  // The name that failures give for this reference, such as "GameManager.quitPanel".
  void set_name(std::string_view name) { name_ = name; }
  std::string_view name() const { return name_; }
  std::optional<NodeHandle> handle() const;
  // The node, or the null-reference failure when the reference fails the live test.
  NodeHandle require() const;

 private:
  Scene* scene_ = nullptr;
  NodeHandle node_{};
  std::string_view name_;
};

// Hides the node if the reference passes the live test; an unset or dead one is skipped, never a
// failure (the active level page).
inline void hide_if_live(const NodeRef& ref) {
  if (ref.live()) ref.hide();
}

}  // namespace scene
