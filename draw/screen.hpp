// One laid-out screen: the flat list of boxes that draw something or take taps, in drawing order
// (the topmost last). The painter plays it, hit-testing walks it from the top and `guide layout`
// prints it: three users, one truth.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "look/look.hpp"
#include "look/theme.hpp"
#include "scene/scene.hpp"

namespace draw {

// Logical pixels of the window.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
  Rect intersect(const Rect& o) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// One wrapped line of a text box, placed relative to the box's content area.
struct TextLine {
  std::string text;
  float x = 0, y = 0, width = 0;
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

// The parts of the ad preview, drawn by the painter without a look; the scrim over the banner's
// strip borrows the look of the dialog's scrim that it continues.
enum class AdPart { none, banner, scrim, interstitial, close };

// Everything the painter reads of a box: two boxes equal in these draw the same pixels, so the
// window repaints only when one of them changes. A field the painter reads belongs here.
struct BoxPicture {
  // The node's id, or ads.banner, ads.interstitial, ads.close.
  std::string id;
  std::optional<scene::NodeHandle> node;
  // Where the box lies, after scrolling; `clip` is the part of it that shows, cut by the window
  // and by every scrolling ancestor.
  Rect rect;
  Rect clip;
  // Unset for the ad preview's boxes.
  const look::Look* look = nullptr;
  // The content area (the rect less padding), where text, image and chart go.
  Rect content;
  std::vector<TextLine> lines;
  // Text at this pixel size and line height (logical, text scale applied).
  float text_size = 0;
  float line_height = 0;
  AdPart ad = AdPart::none;
  // For a scrolling box: how far it is scrolled and how far it can be.
  float scroll_offset = 0;
  float scroll_max = 0;

  friend bool operator==(const BoxPicture&, const BoxPicture&) = default;
};

// A box's picture and what taps, drags and the wheel find through it, which draws nothing.
struct Box : BoxPicture {
  // Index of the button that a tap on this box reaches: the box itself when it is a button, or
  // its nearest button ancestor.
  std::optional<std::size_t> button;
  // A fill outside any button: taps stop here.
  bool opaque = false;
  // Index of the nearest scrolling box, this one included, that a drag or the wheel here moves.
  std::optional<std::size_t> scroller;
};

struct Screen {
  std::vector<Box> boxes;
  // The window's logical size.
  float width = 0, height = 0;
  // What lies under every box, and the theme that the ad preview is drawn in.
  look::Colour window{255, 255, 255, 255};
  look::Theme theme = look::Theme::light;

  // The button box that a tap at (x, y) reaches, or nothing when it lands on an opaque box or on
  // no button.
  std::optional<std::size_t> button_at(float x, float y) const;
  // The scrolling box that a drag or the wheel at (x, y) moves.
  std::optional<std::size_t> scroller_at(float x, float y) const;
  const Box* find(std::string_view id) const;

 private:
  std::optional<std::size_t> topmost(float x, float y,
                                     std::optional<std::size_t> Box::*field) const;
};

// For each box, whether what it draws lies wholly under a later opaque fill with square corners
// (or the interstitial), so that painting it is wasted.
std::vector<bool> hidden_under_opaque(const Screen& screen);

}  // namespace draw
