// Scroll offsets of the scrolling boxes, by node: moved by drags, the wheel and the keys, kept
// within each box's range, and forgotten once a box is no longer shown so a page reopens at the
// top.
#pragma once

#include <optional>

#include "draw/layout.hpp"
#include "draw/screen.hpp"
#include "scene/scene.hpp"

namespace window {

// Logical pixels a wheel notch or an arrow key moves.
inline constexpr float scroll_step = 48;

// Sets the scrolling box `scroller` of `screen` to `offset`, clamped to its range; true when
// that changes it.
bool scroll_to(const draw::Screen& screen, std::size_t scroller, float offset,
               draw::ScrollOffsets& scroll);
bool scroll_by(const draw::Screen& screen, std::size_t scroller, float delta,
               draw::ScrollOffsets& scroll);
// The page in view for the keys: the scrolling box that shows the most of itself.
std::optional<std::size_t> main_scroller(const draw::Screen& screen);
// Drops the offsets of nodes that are gone or hidden.
void forget_hidden(const scene::Scene& scene, draw::ScrollOffsets& scroll);

}  // namespace window
