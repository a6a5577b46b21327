/*
 * Turns a press, its moves and its release into either a tap or a scroll. press must come first:
 * it clears the previous gesture and records the start point, the ids under it and the scroller's
 * offset, which the later calls work from. Once a press counts as a drag it stays one until it
 * ends, even if the pointer comes back.
 */
#include "window/gesture.hpp"

#include <cmath>

#include "window/scrolling.hpp"

namespace window {
namespace {

std::optional<std::size_t> index_of(const draw::Screen& screen, const std::string& id) {
  // An empty id means the press hit nothing, so it must not match a box that has no id.
  if (id.empty()) return std::nullopt;
  for (std::size_t i = 0; i < screen.boxes.size(); ++i) {
    if (screen.boxes[i].id == id) return i;
  }
  return std::nullopt;
}

}  // namespace

void Gesture::press(const draw::Screen& screen, float x, float y) {
  *this = Gesture{};
  active_ = true;
  start_x_ = x;
  start_y_ = y;
  if (std::optional<std::size_t> button = screen.button_at(x, y))
    button_id_ = screen.boxes[*button].id;
  if (std::optional<std::size_t> scroller = screen.scroller_at(x, y)) {
    scroller_id_ = screen.boxes[*scroller].id;
    scroller_start_offset_ = screen.boxes[*scroller].scroll_offset;
  }
}

// The content follows the pointer from where the press began, so the offset never drifts.
bool Gesture::move(const draw::Screen& screen, float x, float y, draw::ScrollOffsets& scroll) {
  if (!active_) return false;
  if (!dragging_ && std::hypot(x - start_x_, y - start_y_) <= tap_slop) return false;
  dragging_ = true;
  std::optional<std::size_t> scroller = index_of(screen, scroller_id_);
  if (!scroller) return false;
  // From offset 100, a pointer going from y 300 to 260 asks for 100 - (-40) = 140.
  return scroll_to(screen, *scroller, scroller_start_offset_ - (y - start_y_), scroll);
}

std::optional<std::size_t> Gesture::release(const draw::Screen& screen, float x, float y) {
  bool tapped = active_ && !dragging_;
  // Copied first, because cancel clears it.
  std::string pressed = button_id_;
  cancel();
  if (!tapped) return std::nullopt;
  std::optional<std::size_t> under = screen.button_at(x, y);
  if (!under || screen.boxes[*under].id != pressed) return std::nullopt;
  return under;
}

std::optional<std::size_t> Gesture::pressed_button(const draw::Screen& screen) const {
  if (!active_ || dragging_) return std::nullopt;
  return index_of(screen, button_id_);
}

}  // namespace window
