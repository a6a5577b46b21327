// The reader's text scale: text grows, and a box of fixed height grows to hold it (a least
// height) unless it scrolls, pushing what follows down.
#include <gtest/gtest.h>

#include "tests/draw/layout_fixture.hpp"

namespace {

using draw::Rect;
using testing_support::LayoutTest;

// Characters are half the text size wide and a line is the text size tall (line_spacing 1).
constexpr const char* page = R"(
nodes:
  - id: root
    look: {fill: "#ffffff"}
    children:
      - {id: button, look: {fill: "#000000", height: 40, padding: 10, text: "Go", text_size: 16,
                            line_spacing: 1.0}}
      - {id: after, look: {fill: "#000000", height: 10}}
      - {id: list, look: {fill: "#000000", height: 30, scroll: true, text: "one two three",
                          width: 90, text_size: 16, line_spacing: 1.0}}
      - id: strip
        look: {layout: row, height: 30, fill: "#000000"}
        children:
          - {id: cell, look: {fill: "#000000", text: "x", text_size: 16, line_spacing: 1.0}}
          - {id: empty_cell, look: {fill: "#000000"}}
)";

TEST_F(LayoutTest, AFixedHeightGrowsToHoldScaledTextUnlessItScrolls) {
  struct {
    float text_scale;
    Rect button, after, list, strip, empty_cell;
    float list_scroll_max;
  } cases[] = {
      {1,
       {0, 0, 360, 40},
       {0, 40, 360, 10},
       {0, 50, 90, 30},
       {0, 80, 360, 30},
       {180, 80, 180, 30},
       // "one two" and "three" on two lines of 16 in 90 pixels.
       32 - 30},
      // Text 32 tall: the button is 10 + 32 + 10, the row as tall as its cell, the other cell
      // stretched to it; the list keeps its height and scrolls further.
      {2,
       {0, 0, 360, 52},
       {0, 52, 360, 10},
       {0, 62, 90, 30},
       {0, 92, 360, 32},
       {180, 92, 180, 32},
       // One word a line: three lines of 32.
       96 - 30},
  };
  load(page);
  for (const auto& c : cases) {
    viewport.text_scale = c.text_scale;
    draw::Screen screen = lay();
    EXPECT_EQ(box(screen, "button").rect, c.button) << c.text_scale;
    EXPECT_EQ(box(screen, "after").rect, c.after) << c.text_scale;
    EXPECT_EQ(box(screen, "list").rect, c.list) << c.text_scale;
    EXPECT_EQ(box(screen, "list").scroll_max, c.list_scroll_max) << c.text_scale;
    EXPECT_EQ(box(screen, "strip").rect, c.strip) << c.text_scale;
    EXPECT_EQ(box(screen, "empty_cell").rect, c.empty_cell) << c.text_scale;
    const draw::Box& button = box(screen, "button");
    EXPECT_EQ(button.text_size, 16 * c.text_scale);
    EXPECT_LE(button.content.y + button.content.h, button.rect.y + button.rect.h);
  }
}

// A text with a most scale grows with the reader's text scale up to it, and no further.
TEST_F(LayoutTest, ATextGrowsNoFurtherThanItsMostScale) {
  load(R"(
nodes:
  - id: root
    look: {fill: "#ffffff"}
    children:
      - {id: header, look: {fill: "#000000", text: "Title", text_size: 20, text_max_scale: 1.25}}
      - {id: body, look: {fill: "#000000", text: "Text", text_size: 20}}
)");
  const struct {
    float text_scale, header_size, body_size;
  } cases[] = {{1, 20, 20}, {1.2f, 24, 24}, {2, 25, 40}};
  for (const auto& c : cases) {
    viewport.text_scale = c.text_scale;
    draw::Screen screen = lay();
    EXPECT_FLOAT_EQ(box(screen, "header").text_size, c.header_size) << c.text_scale;
    // The line's own height at the larger size, and the room between lines at the style's.
    EXPECT_FLOAT_EQ(box(screen, "header").rect.h, c.header_size + 20 * 0.4f) << c.text_scale;
    EXPECT_FLOAT_EQ(box(screen, "body").text_size, c.body_size) << c.text_scale;
  }
}

// A word wider than its box at a larger text size: the text shrinks as far as the word needs,
// never below its style's size, below which the word breaks as it would at the usual size.
TEST_F(LayoutTest, ALargerTextSizeShrinksToKeepAWordWholeButNeverBelowItsOwnSize) {
  load(R"(
nodes:
  - id: root
    look: {layout: column, align: start}
    children:
      - {id: word, look: {width: 100, text: "Wonderful week", text_size: 16, line_spacing: 1.0}}
      - {id: long, look: {width: 100, text: "Extraordinarily", text_size: 16, line_spacing: 1.0}}
)");
  struct {
    float text_scale;
    float word_size;
    std::vector<std::string> word_lines;
    float long_size;
    std::size_t long_lines;
  } cases[] = {
      // "Wonderful" is 9 characters of half the size: 72 pixels at 16.
      {1, 16, {"Wonderful", "week"}, 16, 2},
      {1.2f, 19.2f, {"Wonderful", "week"}, 16, 2},
      // At 32 it would take 144 pixels: 22 is the largest size that keeps it whole (99).
      {2, 22, {"Wonderful", "week"}, 16, 2},
  };
  for (const auto& c : cases) {
    viewport.text_scale = c.text_scale;
    draw::Screen screen = lay();
    const draw::Box& word = box(screen, "word");
    EXPECT_FLOAT_EQ(word.text_size, c.word_size) << c.text_scale;
    std::vector<std::string> lines;
    for (const draw::TextLine& line : word.lines) lines.push_back(line.text);
    EXPECT_EQ(lines, c.word_lines) << c.text_scale;
    const draw::Box& long_word = box(screen, "long");
    EXPECT_FLOAT_EQ(long_word.text_size, c.long_size) << c.text_scale;
    EXPECT_EQ(long_word.lines.size(), c.long_lines) << c.text_scale;
  }
}

}  // namespace
