// Lays out the shown part of the live scene into a Screen, in one pass over the tree:
// constraints go down, sizes come up, the parent places its children.
#pragma once

#include <optional>
#include <unordered_map>

#include "draw/looks.hpp"
#include "draw/measure.hpp"
#include "draw/screen.hpp"
#include "scene/engine.hpp"

namespace draw {

// The window in logical pixels, its pixel scale and the reader's text scale.
struct Viewport {
  int width = 360;
  int height = 640;
  float scale = 1;
  float text_scale = 1;
};

// What the ad preview shows: the banner once requested, the interstitial while it is up.
struct AdPreview {
  struct Banner {
    int width = 320, height = 50, position = 8, margin = 5;
  };
  std::optional<Banner> banner;
  bool interstitial = false;
};

// How far each scrolling box is scrolled, by node; a box that is not listed is at the top.
// Keyed by node_key().
using ScrollOffsets = std::unordered_map<std::uint64_t, float>;

// The text a node draws: the one a controller set on it, or else its look's. Only a look with a
// text of its own shows one, so a node's look decides where a controller's text may go.
const std::string* drawn_text(const scene::Engine& engine, scene::NodeHandle node,
                              const look::Look& look);

// Offsets beyond a box's range are clamped in the result (Box::scroll_offset).
Screen lay_out(const scene::Engine& engine, const Looks& looks, const Viewport& viewport,
               Measure& measure, const ScrollOffsets& scroll, const AdPreview& ads);

}  // namespace draw
