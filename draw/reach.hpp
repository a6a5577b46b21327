// What a reader can tap on a laid-out Screen: the one answer that the window's taps and focus
// ring, search's routes and the tests all take. A button can be tapped when a tap at the centre
// of what shows of it reaches it, or when it lies in a scrolling box and, scrolled into view
// (or to the view's top), nothing that stays in place would cover its centre; so a button under
// an overlay, or under a page drawn over it, never can, and one under a bar fixed over the
// page's bottom can once scrolled clear of it.
#pragma once

#include <cstddef>
#include <vector>

#include "draw/screen.hpp"

namespace draw {

bool can_tap(const Screen& screen, std::size_t box);
// The boxes of the buttons a reader can tap, in drawing order.
std::vector<std::size_t> tappable_boxes(const Screen& screen);

// How far the scrolling box that holds `box` must scroll, down positive, so that the box shows
// whole (its top when it is taller than the view), or further, to bring it to the view's top,
// when something that stays in place (a confirmation over the page) would cover its centre
// there; 0 when it shows already, clear, or does not scroll.
float scroll_into_view(const Screen& screen, std::size_t box);

}  // namespace draw
