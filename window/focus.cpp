/*
 * Decides which buttons of a laid-out screen the keyboard can reach and in what order it visits
 * them. The same test, can_focus, backs both the ordering and the lookup of the current focus, so
 * a box that focused_box returns is also in the list that next_focus steps through. Everything is
 * worked out afresh from the Screen on each call, so box indices hold for that Screen alone.
 */
#include "window/focus.hpp"

#include <algorithm>

namespace window {
namespace {

bool is_button(const draw::Screen& screen, std::size_t i) { return screen.boxes[i].button == i; }

bool inside(const draw::Rect& inner, const draw::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Whether box `j` scrolls with `scroller`: its nearest scrolling box is that one, or one nested
// in it (drawn after it, and clipped by it).
bool scrolls_with(const draw::Screen& screen, std::size_t j, std::size_t scroller) {
  std::optional<std::size_t> own = screen.boxes[j].scroller;
  if (!own || *own < scroller) return false;
  return *own == scroller || inside(screen.boxes[*own].clip, screen.boxes[scroller].clip);
}

// A button scrolled (partly) out of view can take focus when, scrolled into view, nothing that
// stays in place would cover its centre.
bool reachable_by_scrolling(const draw::Screen& screen, std::size_t i) {
  const draw::Box& box = screen.boxes[i];
  if (!box.scroller || *box.scroller == i) return false;
  std::size_t scroller = *box.scroller;
  const draw::Rect& view = screen.boxes[scroller].clip;
  // A button already whole in the view gains nothing from scrolling, so for it the failed tap test
  // is final.
  if (view.empty() || inside(box.rect, view)) return false;
  float x = std::clamp(box.rect.x + box.rect.w / 2, view.x, view.x + view.w - 1);
  // Where the centre lands after the scroll: with a view from y 100 to 300 and a button at y 350,
  // 40 high, the scroll is 90 and the centre moves from 370 to 280. Clamping keeps the point in
  // the view when the button is larger than it.
  float y = std::clamp(box.rect.y + box.rect.h / 2 - scroll_into_view(screen, i), view.y,
                       view.y + view.h - 1);
  // Runs from the last box down to the one just after the scroller; j is lowered before the body
  // uses it.
  for (std::size_t j = screen.boxes.size(); j-- > scroller + 1;) {
    const draw::Box& above = screen.boxes[j];
    if (j == i || scrolls_with(screen, j, scroller) || !above.clip.contains(x, y)) continue;
    if (above.button || above.opaque) return false;
  }
  return true;
}

bool can_focus(const draw::Screen& screen, std::size_t i) {
  const draw::Box& box = screen.boxes[i];
  if (!is_button(screen, i) || box.rect.empty()) return false;
  if (!box.clip.empty() &&
      screen.button_at(box.clip.x + box.clip.w / 2, box.clip.y + box.clip.h / 2) == i) {
    return true;
  }
  return reachable_by_scrolling(screen, i);
}

}  // namespace

std::vector<std::size_t> focus_order(const draw::Screen& screen) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < screen.boxes.size(); ++i) {
    if (can_focus(screen, i)) order.push_back(i);
  }
  auto rect = [&](std::size_t i) -> const draw::Rect& { return screen.boxes[i].rect; };
  // Overlapping in height is not transitive, so no single comparison could sort by row. Sorting by
  // top edge first lets the loop below cut rows off the front.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return rect(a).y < rect(b).y || (rect(a).y == rect(b).y && rect(a).x < rect(b).x);
  });
  for (auto row = order.begin(); row != order.end();) {
    float bottom = rect(*row).y + rect(*row).h;
    // With a first box at y 10, 30 high, a top at 20 joins the row and one at 40 starts the next.
    // The search begins past the first box, so each pass moves on.
    auto end =
        std::find_if(row + 1, order.end(), [&](std::size_t i) { return rect(i).y >= bottom; });
    std::stable_sort(row, end, [&](std::size_t a, std::size_t b) { return rect(a).x < rect(b).x; });
    row = end;
  }
  return order;
}

std::optional<std::size_t> focused_box(const draw::Screen& screen,
                                       const std::optional<std::string>& focus) {
  if (!focus) return std::nullopt;
  for (std::size_t i = 0; i < screen.boxes.size(); ++i) {
    if (screen.boxes[i].id == *focus && can_focus(screen, i)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> next_focus(const draw::Screen& screen,
                                      const std::optional<std::string>& focus, bool backward) {
  std::vector<std::size_t> order = focus_order(screen);
  if (order.empty()) return std::nullopt;
  std::optional<std::size_t> current = focused_box(screen, focus);
  auto at = current ? std::find(order.begin(), order.end(), *current) : order.end();
  std::size_t next = 0;
  if (at == order.end()) {
    next = backward ? order.size() - 1 : 0;
  } else {
    std::size_t place = static_cast<std::size_t>(at - order.begin());
    // Adding size() before subtracting keeps the unsigned value from wrapping: backward from place
    // 0 of 3 gives (0 + 3 - 1) % 3 = 2.
    next = backward ? (place + order.size() - 1) % order.size() : (place + 1) % order.size();
  }
  return screen.boxes[order[next]].id;
}

float scroll_into_view(const draw::Screen& screen, std::size_t box) {
  const draw::Box& b = screen.boxes[box];
  if (!b.scroller || *b.scroller == box) return 0;
  const draw::Rect& view = screen.boxes[*b.scroller].clip;
  if (view.empty()) return 0;
  const draw::Rect& r = b.rect;
  // Negative when the top lies above the view, which means scrolling up. The scroller's own range
  // is not applied here.
  if (r.y < view.y || r.h > view.h) return r.y - view.y;
  float below = (r.y + r.h) - (view.y + view.h);
  return below > 0 ? below : 0;
}

}  // namespace window
