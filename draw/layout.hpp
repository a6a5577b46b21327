// Lays out the shown part of the live scene into a Screen, in one pass over the tree:
// constraints go down, sizes come up, the parent places its children. It reads the node tree
// and which nodes are buttons; nothing of the engine that runs them.
#pragma once

#include <functional>
#include <unordered_map>

#include "draw/ad_preview.hpp"
#include "draw/looks.hpp"
#include "draw/measure.hpp"
#include "draw/screen.hpp"
#include "scene/scene.hpp"

namespace draw {

// The window in logical pixels, its pixel scale and the reader's text scale.
struct Viewport {
  int width = 360;
  int height = 640;
  float scale = 1;
  float text_scale = 1;
};

// How far each scrolling box is scrolled, by node; a box that is not listed is at the top.
using ScrollOffsets = std::unordered_map<scene::NodeHandle, float>;

// Whether a node takes taps: its box is listed even when it draws nothing, and links the boxes
// below it to it.
using ButtonTest = std::function<bool(scene::NodeHandle)>;

// How many times each node was laid out in a pass: once for each set of constraints it was
// given, however deep it lies.
using LayoutCounts = std::unordered_map<scene::NodeHandle, int>;

// Offsets beyond a box's range are clamped in the result (Box::scroll_offset). `counts`, when
// given, is added to.
Screen lay_out(const scene::Scene& scene, const ButtonTest& is_button, const Looks& looks,
               const Viewport& viewport, Measure& measure, const ScrollOffsets& scroll,
               const AdPreview& ads, LayoutCounts* counts = nullptr);

}  // namespace draw
