/*
 * Turns scroll requests into entries of a ScrollOffsets map, reading each box's current offset and
 * range from the laid-out Screen. The Screen itself is not changed, so a new offset shows up in
 * box.scroll_offset only in a later layout.
 */
#include "window/scrolling.hpp"

#include <algorithm>

namespace window {

bool scroll_to(const draw::Screen& screen, std::size_t scroller, float offset,
               draw::ScrollOffsets& scroll) {
  const draw::Box& box = screen.boxes.at(scroller);
  if (!box.node) return false;
  float clamped = std::clamp(offset, 0.0f, box.scroll_max);
  if (clamped == box.scroll_offset) return false;
  scroll[*box.node] = clamped;
  return true;
}

bool scroll_by(const draw::Screen& screen, std::size_t scroller, float delta,
               draw::ScrollOffsets& scroll) {
  // Counts from the laid-out offset, not from the map: two calls with 48 on one Screen at offset
  // 100 both give 148.
  return scroll_to(screen, scroller, screen.boxes.at(scroller).scroll_offset + delta, scroll);
}

// A screen under another one, as the page under the search, shows nothing of itself.
std::optional<std::size_t> main_scroller(const draw::Screen& screen) {
  const std::vector<bool> covered = draw::hidden_under_opaque(screen);
  std::optional<std::size_t> best;
  float best_area = 0;
  for (std::size_t i = 0; i < screen.boxes.size(); ++i) {
    const draw::Box& box = screen.boxes[i];
    float area = box.clip.w * box.clip.h;
    // Only a box that is its own scroller and has room to scroll counts; of equal areas, the first
    // wins.
    if (box.scroller == i && box.scroll_max > 0 && !covered[i] && area > best_area) {
      best = i;
      best_area = area;
    }
  }
  return best;
}

void forget_hidden(const scene::Scene& scene, draw::ScrollOffsets& scroll) {
  std::erase_if(scroll, [&](const auto& entry) {
    return !scene.alive(entry.first) || !scene.shown_in_hierarchy(entry.first);
  });
}

}  // namespace window
