// The looks of the live scene's nodes, kept beside the engine's scene and keyed by node, so
// that the engine layer knows nothing of drawing. A destroyed node's handle never resolves, so
// its look is never found again. Front ends attach a scene file's looks (front/scene_looks.hpp).
// Each node may have a dark look beside its light one; the table gives those of its theme.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "look/look.hpp"
#include "look/theme.hpp"
#include "scene/scene.hpp"

namespace draw {

class Looks {
 public:
  // `dark` may be null: the node looks the same in both themes.
  void set(scene::NodeHandle node, std::shared_ptr<const look::Look> look,
           std::shared_ptr<const look::Look> dark = nullptr);
  const look::Look* find(scene::NodeHandle node) const;
  // The node's light and dark looks, whatever the theme; dark is null when it looks the same in
  // both, and both are null for a node without a look.
  struct Themed {
    const look::Look* light = nullptr;
    const look::Look* dark = nullptr;
  };
  Themed find_both(scene::NodeHandle node) const;
  // Drops the looks of nodes that are gone.
  void forget_dead(const scene::Scene& scene);
  // The images that the looks held name; valid while those looks are held.
  std::unordered_set<std::string_view> images() const;

  void set_theme(look::Theme theme) { theme_ = theme; }
  look::Theme theme() const { return theme_; }
  // The colour under every root, in each theme: the last scene attached says.
  void set_window(look::Colour light, look::Colour dark) { window_ = {light, dark}; }
  look::Colour window() const { return theme_ == look::Theme::dark ? window_.dark : window_.light; }

 private:
  struct Pair {
    std::shared_ptr<const look::Look> light, dark;
  };
  struct Window {
    look::Colour light{255, 255, 255, 255}, dark{255, 255, 255, 255};
  };
  std::unordered_map<scene::NodeHandle, Pair> by_node_;
  look::Theme theme_ = look::Theme::light;
  Window window_;
};

}  // namespace draw
