// Keyboard focus over the buttons of a laid-out Screen: which buttons a reader can reach, their
// reading order, and Tab and Shift+Tab through them (draw::scroll_into_view brings the focused
// one into view). Pure functions of the Screen; focus is kept by box id so that it survives a
// relayout.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "draw/screen.hpp"

namespace window {

// The buttons that can take focus, in reading order: rows of boxes top to bottom (boxes whose
// vertical extents overlap the row's first box share its row), each row left to right. A button
// can take focus when a reader can tap it (draw/reach.hpp).
std::vector<std::size_t> focus_order(const draw::Screen& screen);

// The box of the button with id `focus`, while it can still take focus.
std::optional<std::size_t> focused_box(const draw::Screen& screen,
                                       const std::optional<std::string>& focus);

// The id of the button that Tab (or Shift+Tab, `backward`) moves focus to from `focus`: the next
// in reading order, wrapping around; the first (or last) when nothing that can take focus has
// it. Unset when no button can take focus.
std::optional<std::string> next_focus(const draw::Screen& screen,
                                      const std::optional<std::string>& focus, bool backward);

}  // namespace window
