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

// Whether, with its scrolling box scrolled by `scroll` more, the centre of box `i` shows in the
// view and nothing that stays in place covers it.
bool clear_when_scrolled(const Screen& screen, std::size_t i, float scroll) {
  const Box& box = screen.boxes[i];
  const std::size_t scroller = *box.scroller;
  const Rect& view = screen.boxes[scroller].clip;
  float x = std::clamp(box.rect.x + box.rect.w / 2, view.x, view.x + view.w - 1);
  float y = std::clamp(box.rect.y + box.rect.h / 2 - scroll, view.y, view.y + view.h - 1);
  for (std::size_t j = screen.boxes.size(); j-- > scroller + 1;) {
    const Box& above = screen.boxes[j];
    if (j == i || scrolls_with(screen, j, scroller) || !above.clip.contains(x, y)) continue;
    if (above.button || above.opaque) return false;
  }
  return true;
}

// The scrolls, down positive, that would bring box `i` into view, as far as its scrolling box can
// scroll: the least, and the one that brings its top to the view's top, clear of what stays in
// place at the view's bottom (a confirmation over the page). Nothing for a box that scrolls with
// no box.
std::vector<float> scrolls_into_view(const Screen& screen, std::size_t i) {
  const Box& box = screen.boxes[i];
  if (!box.scroller || *box.scroller == i) return {};
  const Box& scroller = screen.boxes[*box.scroller];
  const Rect& view = scroller.clip;
  if (view.empty()) return {};
  const Rect& r = box.rect;
  const float least =
      r.y < view.y || r.h > view.h ? r.y - view.y : std::max(0.0f, (r.y + r.h) - (view.y + view.h));
  auto within = [&](float scroll) {
    return std::clamp(scroll, -scroller.scroll_offset,
                      scroller.scroll_max - scroller.scroll_offset);
  };
  return {within(least), within(r.y - view.y)};
}

bool reachable_by_scrolling(const Screen& screen, std::size_t i) {
  for (float scroll : scrolls_into_view(screen, i)) {
    // As it lies, it was tried by its tap already.
    if (scroll == 0 && inside(screen.boxes[i].rect, screen.boxes[*screen.boxes[i].scroller].clip))
      continue;
    if (clear_when_scrolled(screen, i, scroll)) return true;
  }
  return false;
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
  const std::vector<float> scrolls = scrolls_into_view(screen, box);
  if (scrolls.empty()) return 0;
  for (float scroll : scrolls) {
    if (clear_when_scrolled(screen, box, scroll)) return scroll;
  }
  return scrolls.front();
}

}  // namespace draw
