#include "draw/reach.hpp"

#include <algorithm>
#include <optional>

namespace draw {
namespace {

bool is_button(const Screen& screen, std::size_t i) { return screen.boxes[i].button == i; }

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Whether box `j` scrolls with `scroller`: its nearest scrolling box is that one, or one nested
// in it (drawn after it, and clipped by it).
bool scrolls_with(const Screen& screen, std::size_t j, std::size_t scroller) {
  std::optional<std::size_t> own = screen.boxes[j].scroller;
  if (!own || *own < scroller) return false;
  return *own == scroller || inside(screen.boxes[*own].clip, screen.boxes[scroller].clip);
}

bool reachable_by_scrolling(const Screen& screen, std::size_t i) {
  const Box& box = screen.boxes[i];
  if (!box.scroller || *box.scroller == i) return false;
  std::size_t scroller = *box.scroller;
  const Rect& view = screen.boxes[scroller].clip;
  if (view.empty() || inside(box.rect, view)) return false;
  float x = std::clamp(box.rect.x + box.rect.w / 2, view.x, view.x + view.w - 1);
  float y = std::clamp(box.rect.y + box.rect.h / 2 - scroll_into_view(screen, i), view.y,
                       view.y + view.h - 1);
  for (std::size_t j = screen.boxes.size(); j-- > scroller + 1;) {
    const Box& above = screen.boxes[j];
    if (j == i || scrolls_with(screen, j, scroller) || !above.clip.contains(x, y)) continue;
    if (above.button || above.opaque) return false;
  }
  return true;
}

}  // namespace

bool can_tap(const Screen& screen, std::size_t i) {
  const Box& box = screen.boxes[i];
  if (!is_button(screen, i) || box.rect.empty()) return false;
  if (!box.clip.empty() &&
      screen.button_at(box.clip.x + box.clip.w / 2, box.clip.y + box.clip.h / 2) == i) {
    return true;
  }
  return reachable_by_scrolling(screen, i);
}

std::vector<std::size_t> tappable_boxes(const Screen& screen) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < screen.boxes.size(); ++i) {
    if (can_tap(screen, i)) out.push_back(i);
  }
  return out;
}

float scroll_into_view(const Screen& screen, std::size_t box) {
  const Box& b = screen.boxes[box];
  if (!b.scroller || *b.scroller == box) return 0;
  const Rect& view = screen.boxes[*b.scroller].clip;
  if (view.empty()) return 0;
  const Rect& r = b.rect;
  if (r.y < view.y || r.h > view.h) return r.y - view.y;
  float below = (r.y + r.h) - (view.y + view.h);
  return below > 0 ? below : 0;
}

}  // namespace draw
