/*
 * Box indices are filtered by draw::can_tap, sorted into rows and stepped through with
 * wrap-around. next_focus builds the order afresh on each call, looks up the focused id's box in
 * it and returns its neighbour's id, so no index outlives the Screen it came from.
 */
#include "window/focus.hpp"

#include <algorithm>

#include "draw/reach.hpp"

namespace window {

std::vector<std::size_t> focus_order(const draw::Screen& screen) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < screen.boxes.size(); ++i) {
    if (draw::can_tap(screen, i)) order.push_back(i);
  }
  auto rect = [&](std::size_t i) -> const draw::Rect& { return screen.boxes[i].rect; };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return rect(a).y < rect(b).y || (rect(a).y == rect(b).y && rect(a).x < rect(b).x);
  });
  // A row's bottom comes from its first box alone. With y and height 0/40, 10/50 and 40/20, the
  // bottom is 40: the first two share a row and the third starts the next.
  for (auto row = order.begin(); row != order.end();) {
    float bottom = rect(*row).y + rect(*row).h;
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
    if (screen.boxes[i].id == *focus && draw::can_tap(screen, i)) return i;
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
    // Adding the size before taking 1 keeps the unsigned index from wrapping below zero: with 3
    // buttons, backward from place 0 gives (0 + 3 - 1) % 3 = 2.
    next = backward ? (place + order.size() - 1) % order.size() : (place + 1) % order.size();
  }
  return screen.boxes[order[next]].id;
}

}  // namespace window
