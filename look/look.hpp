// How a node looks: the `look:` map of a scene file, read into plain values with its styles
// already resolved. The engine's nodes know nothing of looks; a front end keeps them in a table
// beside the scene, keyed by node. Standard library only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace look {

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// How a node places its children.
enum class Arrange {
  column,   // stacked top to bottom, each as wide as the box
  row,      // side by side; children without a width share what the fixed ones leave
  grid,     // `columns` equal columns, rows as tall as their tallest cell
  overlay,  // each child fills the box (the screens), or sits in it by `align`/`justify`
};

// Placement on an axis: start, centre, end, or (cross axis only) the full extent.
enum class Align { start, center, end, stretch };

enum class Weight { regular, medium, bold };

enum class TextAlign { left, center, right };

struct Edges {
  float top = 0, right = 0, bottom = 0, left = 0;
  friend bool operator==(const Edges&, const Edges&) = default;
};

// A text style with every value decided: a named style of the scene merged with the look's own
// overrides and the defaults below.
struct TextStyle {
  float size = 16;  // logical pixels
  Weight weight = Weight::regular;
  Colour colour{0x1f, 0x29, 0x33, 255};
  TextAlign align = TextAlign::left;
  float line_spacing = 1.4f;  // times the font's line height
  // The most the reader's text scale enlarges it: a header that keeps to a modest size leaves a
  // small screen's room to the page when the reader asks for large text.
  float max_scale = 2;
  // The level (1 to 6) of the heading that the text is to a reader who cannot see it, 1 the
  // screen's title; 0 when it is no heading.
  int heading = 0;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct Chart {
  enum class Kind { bars, line };
  Kind kind = Kind::bars;
  std::vector<double> values;
  // One label a value, drawn under the axis; may be empty.
  std::vector<std::string> labels;
  // Index into `values` of the point drawn in the highlight colour, if any.
  std::optional<std::size_t> highlight;
  std::string x_label;
  std::string y_label;
  Colour colour{0x5a, 0x8a, 0xb0, 255};
  Colour highlight_colour{0x1d, 0x5f, 0x8c, 255};
  // The axis numbers, labels and titles; the two axes; the gridlines.
  Colour text_colour{0x52, 0x60, 0x6d, 255};
  Colour axis_colour{0x9a, 0xa5, 0xb1, 255};
  Colour grid_colour{0xc9, 0xd3, 0xdc, 255};
  float height = 160;
};

struct Look {
  // Layout of the children.
  Arrange arrange = Arrange::column;
  int columns = 2;
  Edges padding;
  float gap = 0;
  // Children placement: `align` on the cross axis, `justify` on the main axis when the box is
  // larger than its content (overlay: both axes).
  Align align = Align::stretch;
  Align justify = Align::start;

  // The box itself.
  std::optional<float> width;
  std::optional<float> height;
  // The most its content and children span across; on a wider box they keep to the middle, so
  // that lines stay short enough to read on a wide window.
  std::optional<float> content_width;
  // In a column or row of definite size, takes the space its siblings leave.
  bool grow = false;
  // In an overlay of definite height: as tall as its content but never taller than the overlay,
  // where its growing children give way (a dialog's card, whose buttons stay in view).
  bool fit = false;
  bool scroll = false;
  // Laid out as a root is, over the whole page wherever it sits in the tree: a screen that a
  // controller shows inside another one covers that one's header too.
  bool full_screen = false;

  std::optional<Colour> fill;
  float border = 0;
  Colour border_colour{0, 0, 0, 255};
  float radius = 0;

  // At most one of text, image and chart; a node's content comes before its children.
  std::optional<std::string> text;
  TextStyle style;
  // The image file's path, resolved against the scene file's folder.
  std::optional<std::string> image;
  std::optional<Chart> chart;

  // What a button, an image or a chart says to a reader who cannot see it.
  std::optional<std::string> label;
  // An image that says nothing a reader who cannot see it misses: a reader hears nothing of it.
  bool decorative = false;
  // The box's children are the items of a list, to a reader who cannot see it.
  bool list = false;
  // A number to dial or a page to open when the box is tapped (look/link.hpp): it makes the box
  // a button.
  std::optional<std::string> link;
  // The button is its screen's way back: the back key taps it while it can be tapped.
  bool back = false;
  // The box tells the reader when to get help (danger signs, numbers to call): search puts its
  // texts before other matches of the same words, and no full-screen ad follows a page on which
  // it was seen.
  bool help_box = false;
};

// A help box, or a number to call: what holds a full-screen ad once the reader has seen it.
inline bool tells_of_help(const Look& look) {
  return look.help_box || (look.link && look.link->starts_with("tel:"));
}

}  // namespace look
