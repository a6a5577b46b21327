/*
 * Answers what lies at a point and which boxes need no painting. Both walk the boxes from the
 * last, which is topmost, down to the first, and both go by `clip`, the part of a box that shows.
 */
#include "draw/screen.hpp"

#include <algorithm>

namespace draw {

// Rects that do not meet give a zero width or height, never a negative one.
Rect Rect::intersect(const Rect& o) const {
  float left = std::max(x, o.x), top = std::max(y, o.y);
  float right = std::min(x + w, o.x + o.w), bottom = std::min(y + h, o.y + o.h);
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// What `field` names of the topmost box at (x, y) that has it, unless an opaque box above it
// takes the point.
std::optional<std::size_t> Screen::topmost(float x, float y,
                                           std::optional<std::size_t> Box::*field) const {
  for (std::size_t i = boxes.size(); i-- > 0;) {
    const Box& box = boxes[i];
    if (!box.clip.contains(x, y)) continue;
    // Asked before `opaque`, so an opaque box that has the field itself still answers with it.
    if (box.*field) return box.*field;
    if (box.opaque) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::size_t> Screen::button_at(float x, float y) const {
  return topmost(x, y, &Box::button);
}

std::optional<std::size_t> Screen::scroller_at(float x, float y) const {
  return topmost(x, y, &Box::scroller);
}

const Box* Screen::find(std::string_view id) const {
  for (const Box& box : boxes) {
    if (box.id == id) return &box;
  }
  return nullptr;
}

std::vector<bool> hidden_under_opaque(const Screen& screen) {
  std::vector<bool> hidden(screen.boxes.size(), false);
  std::vector<Rect> covers;
  for (std::size_t i = screen.boxes.size(); i-- > 0;) {
    const Box& b = screen.boxes[i];
    // One cover must hold the whole clip; two that hold it only together do not count. Should
    // float rounding make the comparison fail, the box is merely painted needlessly.
    auto inside = [&](const Rect& cover) { return cover.intersect(b.clip) == b.clip; };
    if (b.clip.empty() || std::any_of(covers.begin(), covers.end(), inside)) {
      hidden[i] = true;
      // A hidden box need not become a cover: its clip is empty or already inside one.
      continue;
    }
    bool opaque_square = b.ad == AdPart::interstitial ||
                         (b.look && b.look->fill && b.look->fill->a == 255 && b.look->radius == 0);
    if (opaque_square) covers.push_back(b.clip);
  }
  return hidden;
}

}  // namespace draw
