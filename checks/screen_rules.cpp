/*
 * Holds the boxes of a laid-out screen to fixed limits of size, contrast and fit, and words a
 * message for what falls short. A rule gives back one message at most and an empty optional when
 * the box passes, and no rule depends on another having run. The two that ask whether a button can
 * be read share says_something, so they agree on what counts as readable. The rules on contrast
 * and on fit read the box's look without testing for it, so their callers pass only boxes that
 * have the look, chart or text in question.
 */
#include "checks/screen_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "checks/contrast.hpp"
#include "console/printable.hpp"
#include "draw/reading.hpp"
#include "draw/wrap.hpp"

namespace checks {
namespace {

// Rounding of layout sums is no fault.
constexpr float slack = 0.5f;

}  // namespace

// Rounds to one decimal, then drops a closing ".0": 12.5 stays "12.5", and 12.04 becomes "12.0"
// and then "12".
std::string figure(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string out = text;
  if (out.ends_with(".0")) out.resize(out.size() - 2);
  return out;
}

std::string scale_name(float text_scale) { return "text scale " + figure(text_scale); }

std::optional<std::string> small_button(const draw::Box& button, const std::string& id) {
  // Both sides must reach the target, and a side of exactly 48 does: 48x48 passes, 200x40 is
  // reported for its height alone.
  if (button.rect.w >= min_target && button.rect.h >= min_target) return std::nullopt;
  return "button '" + id + "' is " + figure(button.rect.w) + "x" + figure(button.rect.h) +
         " pixels, under " + figure(min_target) + "x" + figure(min_target);
}

namespace {

// A text or label with a word or a number in it: a reader hears no meaning in "›" alone.
bool says_something(const draw::Box& box) {
  // A box may come without a look, and then it has nothing to say.
  if (!box.look) return false;
  const std::optional<std::string>& text = box.look->text;
  const std::optional<std::string>& label = box.look->label;
  return (text && draw::says_words(*text)) || (label && draw::says_words(*label));
}

// The first text inside the button, to name in a warning.
const std::string* first_text(const draw::Screen& screen, std::size_t button) {
  // Takes the first in the order of the screen's boxes, passing over empty texts. The pointer
  // leads into `screen`, so it holds only as long as the screen does; null means there is no such
  // text.
  for (const draw::Box& inside : screen.boxes) {
    if (inside.button == button && inside.look && inside.look->text && !inside.look->text->empty())
      return &*inside.look->text;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> nothing_to_read(const draw::Screen& screen, std::size_t button,
                                           const std::string& id) {
  // One box with a word is enough to clear the button. Only when none has one does the message
  // choose between a text without words, such as "›", which it quotes, and no text at all.
  for (const draw::Box& inside : screen.boxes) {
    if (inside.button == button && says_something(inside)) return std::nullopt;
  }
  if (const std::string* text = first_text(screen, button)) {
    return "button '" + id + "' has no label and no word a reader would hear: its text is '" +
           console::excerpt(*text) + "'";
  }
  return "button '" + id + "' has no text and no label";
}

std::vector<bool> readable_buttons(const draw::Screen& screen) {
  // One entry for each box of the screen, so that a box index can be used directly; boxes that are
  // not buttons simply stay false.
  std::vector<bool> readable(screen.boxes.size());
  for (const draw::Box& inside : screen.boxes) {
    if (inside.button && says_something(inside)) readable[*inside.button] = true;
  }
  return readable;
}

std::optional<std::string> unread_picture(const draw::Box& box, bool is_button,
                                          const std::string& id) {
  // A label on the box answers for its chart or its image alike, so neither is looked at after it.
  if (!box.look || box.look->label) return std::nullopt;
  // Asked before the image and without regard to `is_button`: a chart is reported even where the
  // box is a button.
  if (box.look->chart) {
    return "chart of '" + id + "' has no label: a reader who cannot see it hears nothing of it";
  }
  // A button that is its own image is warned of as a button.
  if (box.look->image && !box.look->decorative && !is_button) {
    return "image '" + id + "' has no label and no decorative mark";
  }
  return std::nullopt;
}

std::optional<std::string> squeezed_scroller(const draw::Box& box, const std::string& id,
                                             float text_scale) {
  // A short box is a fault only if it has something to scroll: 40 pixels tall with a scroll_max of
  // 100 is reported, with a scroll_max of 0 it is not.
  if (box.scroll_max <= 0 || box.rect.h >= min_target) return std::nullopt;
  return "scrolling box '" + id + "' is " + figure(box.rect.h) + " pixels tall at " +
         scale_name(text_scale) + ", under " + figure(min_target) +
         ": too short to scroll what it holds";
}

std::optional<std::string> low_contrast(const draw::Box& box, const std::string& id,
                                        look::Colour under) {
  const look::TextStyle& style = box.look->style;
  // Text that is partly transparent is measured as the colour it makes over `under`, not as the
  // colour the style names.
  look::Colour ink = blend(style.colour, under);
  double ratio = contrast_ratio(ink, under);
  // Bold text counts as large from a smaller size: at size 20 bold text needs 3:1 and regular text
  // 4.5:1, so a ratio of 3.5 passes only in bold.
  bool large = style.size >= large_text ||
               (style.weight == look::Weight::bold && style.size >= large_bold_text);
  double least = large ? min_large_contrast : min_contrast;
  if (ratio >= least) return std::nullopt;
  char figures[64];
  // Rounded down, not to the nearest: a ratio of 4.497 would otherwise print as "4.50:1, under
  // 4.5:1" and contradict itself.
  std::snprintf(figures, sizeof figures, "%.2f:1 (%s on %s), under %.1f:1",
                std::floor(ratio * 100) / 100, hex(ink).c_str(), hex(under).c_str(), least);
  return "text of '" + id + "' has a contrast of " + figures + (large ? " for large text" : "");
}

std::optional<std::string> low_icon_contrast(const std::string& id, look::Colour ink,
                                             look::Colour under) {
  // The ink is compared as given, with no blending here, so a caller with a transparent ink blends
  // it first.
  double ratio = contrast_ratio(ink, under);
  if (ratio >= min_graphic_contrast) return std::nullopt;
  char figures[64];
  std::snprintf(figures, sizeof figures, "%.2f:1 (%s on %s), under %.1f:1",
                std::floor(ratio * 100) / 100, hex(ink).c_str(), hex(under).c_str(),
                min_graphic_contrast);
  return "icon of '" + id + "' has a contrast of " + figures;
}

std::optional<std::string> low_chart_contrast(const draw::Box& box, const std::string& id,
                                              look::Colour under) {
  const look::Chart& chart = *box.look->chart;
  const char* marks = chart.kind == look::Chart::Kind::bars ? "bars" : "line";
  struct Part {
    const char* what;
    look::Colour colour;
    double least;
  };
  // The order of the parts is the order of the reports, since the loop returns at the first that
  // falls short: marks, highlighted value, labels. Labels are held to the text limit, so a ratio
  // of 4 passes for bars and fails for them.
  std::vector<Part> parts{{marks, chart.colour, min_graphic_contrast}};
  // Without a highlight its colour is not drawn, so it is not judged.
  if (chart.highlight)
    parts.push_back({"highlighted value", chart.highlight_colour, min_graphic_contrast});
  parts.push_back({"labels", chart.text_colour, min_contrast});
  for (const Part& part : parts) {
    look::Colour ink = blend(part.colour, under);
    double ratio = contrast_ratio(ink, under);
    if (ratio >= part.least) continue;
    char figures[64];
    std::snprintf(figures, sizeof figures, "%.2f:1 (%s on %s), under %.1f:1",
                  std::floor(ratio * 100) / 100, hex(ink).c_str(), hex(under).c_str(), part.least);
    return "chart of '" + id + "' has " + part.what + " with a contrast of " + figures;
  }
  return std::nullopt;
}

// Looks first for a word too wide for its box, then for lines that run out of what can be shown.
// The box must have at least one line, as the first and last are read unchecked.
std::optional<std::string> unfit_text(const draw::Screen& screen, const draw::Box& box,
                                      const std::string& id, const std::string& text,
                                      draw::Measure& measure, const draw::Rect& page,
                                      float text_scale) {
  const look::Look& lk = *box.look;
  const std::string what = "text of '" + id + "' ";
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(" \n\t", start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    // Measured at the size the box is drawn at, which may differ from its style's.
    float w = measure.text_width(word, box.text_size, lk.style.weight);
    if (w > box.content.w + slack) {
      return what + "does not fit at " + scale_name(text_scale) + ": the word '" +
             console::excerpt(word) + "' is " + figure(w) + " pixels wide, its box " +
             figure(box.content.w);
    }
    start = end + 1;
  }
  // What can come into view: the page, or the scroller's visible part made longer by how far it
  // scrolls. A clip from 100 to 300 with a scroll_max of 300 reaches down to 600.
  draw::Rect reach = page;
  if (box.scroller) {
    const draw::Box& scroller = screen.boxes[*box.scroller];
    reach = scroller.clip.intersect(page);
    reach.h += scroller.scroll_max;
  }
  float left = box.content.x, right = left, top = box.content.y + box.lines.front().y;
  float bottom = box.content.y + box.lines.back().y + box.line_height;
  for (const draw::TextLine& line : box.lines) {
    left = std::min(left, box.content.x + line.x);
    right = std::max(right, box.content.x + line.x + line.width);
  }
  // Each figure is how far the text goes beyond one edge, negative while it stays inside, so the
  // largest is the worst overrun.
  std::pair<float, const char*> past[] = {{reach.y - top, "top"},
                                          {bottom - (reach.y + reach.h), "bottom"},
                                          {reach.x - left, "left"},
                                          {right - (reach.x + reach.w), "right"}};
  auto worst = std::max_element(past, past + 4);
  if (worst->first <= slack) return std::nullopt;
  return what + "is cut off at " + scale_name(text_scale) + ": it runs " + figure(worst->first) +
         " pixels past the " + worst->second + " of what can show of it";
}

std::optional<std::string> broken_controller_text(const draw::Box& box, const std::string& id,
                                                  const std::string& controller,
                                                  const std::vector<std::string>& texts,
                                                  draw::Measure& measure, int window_width) {
  const look::TextStyle& style = box.look->style;
  for (const std::string& text : texts) {
    // Wrapped at the style's own size, not at box.text_size: a text that fails here has no smaller
    // size left to shrink to.
    const draw::WrappedText wrapped =
        draw::wrap_text(text, box.content.w, style.size, style.weight, measure);
    if (wrapped.widest_word <= box.content.w + slack) continue;
    return "text that controller '" + controller + "' may set on '" + id + "' breaks inside a " +
           "word in a window " + std::to_string(window_width) + " wide: '" +
           console::excerpt(text) + "' has a word " + figure(wrapped.widest_word) +
           " pixels wide, its box " + figure(box.content.w);
  }
  return std::nullopt;
}

}  // namespace checks
