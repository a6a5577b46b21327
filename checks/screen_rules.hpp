// The rules that a box of a laid-out screen must keep to be read and used on a phone, each a
// function that gives the warning's message when the box breaks it. `guide check` runs them on
// the screens of a scene's looks (checks/look_check.hpp), the window soak on every screen it
// shows (checks/layout_rules.hpp).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "draw/measure.hpp"
#include "draw/screen.hpp"
#include "look/look.hpp"

namespace checks {

// Thresholds, in logical pixels and contrast ratios (WCAG 2.2 AA, and the phone platforms'
// smallest touch target). The least target is also the least height of a scrolling view that a
// finger can drag.
inline constexpr float min_target = 48;
inline constexpr double min_contrast = 4.5, min_large_contrast = 3;
// Bars, lines and dots that carry meaning (WCAG 2.2's non-text contrast).
inline constexpr double min_graphic_contrast = 3;
inline constexpr float large_text = 24, large_bold_text = 18.66f;

// "12" or "12.5"
std::string figure(float value);
// "text scale 2"
std::string scale_name(float text_scale);

// A button box smaller than the least target either way.
std::optional<std::string> small_button(const draw::Box& button, const std::string& id);
// A button with no text and no label inside it that has a word or a number in it, which is
// what a reader who cannot see it would hear; `button` is its index in `screen`.
std::optional<std::string> nothing_to_read(const draw::Screen& screen, std::size_t button,
                                           const std::string& id);
// By box index: whether the button there has a text or a label inside, found in one walk of
// `screen`, for a caller that asks of many buttons.
std::vector<bool> readable_buttons(const draw::Screen& screen);
// An image that is not a button of its own, with neither a label nor a decorative mark; a chart
// without a label, its text alternative.
std::optional<std::string> unread_picture(const draw::Box& box, bool is_button,
                                          const std::string& id);
// A scrolling box with more to show than the least target's height in which to drag it.
std::optional<std::string> squeezed_scroller(const draw::Box& box, const std::string& id,
                                             float text_scale);
// The box's text, blended over `under` (the opaque colour below it), against that colour.
std::optional<std::string> low_contrast(const draw::Box& box, const std::string& id,
                                        look::Colour under);
// The box's chart, on `under`: its bars or line and its highlighted point under the graphics'
// least contrast, or its labels and numbers under the text's; the first that is.
std::optional<std::string> low_chart_contrast(const draw::Box& box, const std::string& id,
                                              look::Colour under);
// An icon (an image in a button) whose ink has less than the graphics' least contrast with
// `under`.
std::optional<std::string> low_icon_contrast(const std::string& id, look::Colour ink,
                                             look::Colour under);
// The box's text (`text`, as it draws it) with a word wider than its box, or running past what
// its scrolling box (or `page`, the part of the window that the page may use) can show.
std::optional<std::string> unfit_text(const draw::Screen& screen, const draw::Box& box,
                                      const std::string& id, const std::string& text,
                                      draw::Measure& measure, const draw::Rect& page,
                                      float text_scale);

// Of the texts that controller `controller` may write on the box, the first with a word wider
// than the box even at the least size the layout shrinks it to, its style's own: the wrap would
// break that word inside. The box is laid out in a window `window_width` wide.
std::optional<std::string> broken_controller_text(const draw::Box& box, const std::string& id,
                                                  const std::string& controller,
                                                  const std::vector<std::string>& texts,
                                                  draw::Measure& measure, int window_width);

}  // namespace checks
