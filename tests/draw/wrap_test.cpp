// Word wrap on metrics where every character is 10 pixels wide (text size 20), so each break is
// exact; and once with the real font, where every line must fit.
#include "draw/wrap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "draw/resources.hpp"
#include "tests/draw/layout_fixture.hpp"

namespace {

using testing_support::FixedMeasure;

// Keeps only the words of each line; tests that care about width, indent or top read those from
// `wrapped.lines` themselves.
std::vector<std::string> lines_of(const draw::WrappedText& wrapped) {
  std::vector<std::string> out;
  for (const draw::WrappedLine& line : wrapped.lines) out.push_back(line.text);
  return out;
}

// `width` is in pixels. An empty `lines` means that the text gives no line at all, not one blank
// line.
struct WrapCase {
  const char* text;
  float width;
  std::vector<std::string> lines;
};

TEST(Wrap, BreaksAtSpacesWordsAndNewlines) {
  // A line may fill its width exactly: "aaa bbb" is 7 characters, 70 pixels, and fits in 70 but
  // not in 69, where "bbb ccc" does not fit either. A word too long for any line starts on a line
  // of its own and is cut there, so "ab" stays alone. Runs of spaces shrink to one and trailing
  // ones go. In a width of 1, "x" still gets a line, since a line that took no character would
  // never get to the end.
  const WrapCase cases[] = {
      {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 69, {"aaa", "bbb", "ccc"}},
      {"abcdefghijklmnopqrstuvwxyz", 100, {"abcdefghij", "klmnopqrst", "uvwxyz"}},
      {"ab abcdefghijkl", 100, {"ab", "abcdefghij", "kl"}},
      {"a   b  ", 100, {"a b"}},
      {"one\ntwo", 100, {"one", "two"}},
      {"x", 1, {"x"}},
      {"", 100, {}},
      // Code points, never bytes: é is two bytes, 日 three.
      {"\u00e9\u00e9\u00e9\u00e9\u00e9", 30, {"\u00e9\u00e9\u00e9", "\u00e9\u00e9"}},
      {"\u65e5\u65e5\u65e5", 20, {"\u65e5\u65e5", "\u65e5"}},
  };
  for (const WrapCase& c : cases) {
    // Each case gets a new measure, so no count or cached wrap carries over from the case before.
    FixedMeasure measure;
    draw::WrappedText wrapped =
        draw::wrap_text(c.text, c.width, 20, look::Weight::regular, measure);
    EXPECT_EQ(lines_of(wrapped), c.lines) << '"' << c.text << "\" in " << c.width;
    for (const draw::WrappedLine& line : wrapped.lines) {
      EXPECT_EQ(line.width, measure.text_width(line.text, 20, look::Weight::regular));
    }
  }
}

TEST(Wrap, BlankLineIsAParagraphGapOfHalfALine) {
  FixedMeasure measure;
  // Tops and height count in lines, not pixels. "one" takes 0 to 1 and the gap half a line, so
  // "two three" starts at 1.5 and ends at 2.5; another gap puts "four" at 3, and it ends at 4.
  // "two three" is 90 pixels wide and stays whole in 100.
  draw::WrappedText wrapped =
      draw::wrap_text("one\n\ntwo three\n\n\nfour\n", 100, 20, look::Weight::regular, measure);
  ASSERT_EQ(lines_of(wrapped), (std::vector<std::string>{"one", "two three", "four"}));
  EXPECT_EQ(wrapped.lines[0].top, 0);
  EXPECT_EQ(wrapped.lines[1].top, 1.5f);
  EXPECT_EQ(wrapped.lines[2].top, 3.0f) << "blank lines in a row make one gap";
  EXPECT_EQ(wrapped.height, 4.0f) << "a trailing newline adds nothing";
}

// Pairs a line's words with its indent so that one comparison checks both. The stream operator
// lets a failed comparison print them in readable form.
struct IndentedLine {
  std::string text;
  float indent;
  bool operator==(const IndentedLine&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const IndentedLine& l) {
    return os << '"' << l.text << "\" at " << l.indent;
  }
};

// "• " is two characters, 20 pixels: a bullet's later lines start there and have 20 pixels less.
TEST(Wrap, BulletLinesHangUnderTheWordsAfterTheBullet) {
  FixedMeasure measure;
  // "• aaa bbb" is 9 characters, exactly 90 pixels. Its later lines have 70, which "ccc ddd"
  // fills, so "eee" goes on to a third. The paragraph after the newline has the full 90 again, but
  // "fff ggg hhh" needs 110.
  draw::WrappedText wrapped = draw::wrap_text("\u2022 aaa bbb ccc ddd eee\nfff ggg hhh\n\u2022 iii",
                                              90, 20, look::Weight::regular, measure);
  std::vector<IndentedLine> lines;
  for (const draw::WrappedLine& line : wrapped.lines) {
    lines.push_back({line.text, line.indent});
    // The indent counts against the width: a hanging line that was wrapped to the full 90 would
    // stick out by 20.
    EXPECT_LE(line.indent + line.width, 90) << line.text;
  }
  EXPECT_EQ(lines, (std::vector<IndentedLine>{{"\u2022 aaa bbb", 0},
                                              {"ccc ddd", 20},
                                              {"eee", 20},
                                              {"fff ggg", 0},
                                              {"hhh", 0},
                                              {"\u2022 iii", 0}}))
      << "a plain paragraph does not hang, nor does a bullet that fits one line";
}

// The measure's own call count shows whether a wrap was worked out again: the second request has
// the same text, width, size and weight, and must not measure anything.
TEST(Wrap, CacheMeasuresAnUnchangedTextOnce) {
  FixedMeasure measure;
  auto first = draw::wrap_cached("some words to wrap", 60, 20, look::Weight::regular, measure);
  int calls = measure.calls;
  EXPECT_GT(calls, 0);
  auto again = draw::wrap_cached("some words to wrap", 60, 20, look::Weight::regular, measure);
  EXPECT_EQ(measure.calls, calls);
  EXPECT_EQ(again, first);
  // Each of width, size and weight decides the wrap.
  draw::wrap_cached("some words to wrap", 80, 20, look::Weight::regular, measure);
  draw::wrap_cached("some words to wrap", 60, 18, look::Weight::regular, measure);
  draw::wrap_cached("some words to wrap", 60, 20, look::Weight::bold, measure);
  // One entry for the first wrap and one for each of the three variations; the repeated request
  // added none.
  EXPECT_EQ(measure.wrap_cache().size(), 4u);
}

// Metrics where a line is wider than its words and spaces measured apart, as kerning and
// rounding make it: each space inside a text adds 1.5 pixels.
class SpacedMeasure final : public draw::Measure {
 public:
  // "a bb" is 4 × 10 + 1.5 = 41.5 wide, while "a", " " and "bb" measured apart add up to 40. A
  // space on its own gets no extra, so a wrap that sums its parts takes the line for narrower than
  // it is. Bytes are counted as characters, which holds for ASCII text only.
  float text_width(std::string_view text, float, look::Weight) override {
    const auto spaces = static_cast<float>(std::count(text.begin(), text.end(), ' '));
    return static_cast<float>(text.size()) * 10 + (text.size() > 1 ? spaces * 1.5f : 0);
  }
  float line_height(float size, look::Weight) override { return size; }
  Size image_size(std::string_view) override { return {}; }
};

// Each line as long as the whole line's own width allows, word by word.
std::vector<std::string> greedy_lines(const std::string& text, float width, draw::Measure& m) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    // The empty check must come first, since `back()` needs a line to exist.
    if (!lines.empty() &&
        m.text_width(lines.back() + ' ' + w, 20, look::Weight::regular) <= width) {
      lines.back() += ' ' + w;
    } else {
      // A word is put on its line whole, even if it is wider than `width`. The test below starts
      // at 40 pixels, the width of its longest words, so this reference never has to cut one.
      lines.push_back(w);
    }
  }
  return lines;
}

TEST(Wrap, BreaksWhereTheWholeLineNoLongerFitsThoughItsPartsWould) {
  const std::string text = "a bb ccc dddd ee f ggg hh iiii j kk lll m nnnn oo p";
  SpacedMeasure measure;
  // Steps of 0.5 are exact in a float and land on every width the measure can give, such as 41.5,
  // so the exact fit and the width just under it are both tried.
  for (float width = 40; width <= 400; width += 0.5f) {
    draw::WrappedText wrapped = draw::wrap_text(text, width, 20, look::Weight::regular, measure);
    // An assertion rather than an expectation, so that one wrong break does not report again for
    // hundreds of widths.
    ASSERT_EQ(lines_of(wrapped), greedy_lines(text, width, measure)) << "width " << width;
    for (const draw::WrappedLine& line : wrapped.lines) {
      EXPECT_EQ(line.width, measure.text_width(line.text, 20, look::Weight::regular));
    }
  }
}

// The exact breaks depend on the font, so only the fit is checked, by measuring each line anew.
// More than one line is required, or the text would not have been wrapped at all.
TEST(Wrap, LinesOfTheRealFontFitTheirWidth) {
  draw::Resources resources(1, std::nullopt);
  const std::string text =
      "In week twenty the baby is about the length of a banana, and many parents feel the first "
      "movements now. Antenatal appointments continue as planned.";
  for (float width : {120.0f, 200.0f, 328.0f}) {
    draw::WrappedText wrapped = draw::wrap_text(text, width, 16, look::Weight::regular, resources);
    EXPECT_GT(wrapped.lines.size(), 1u);
    for (const draw::WrappedLine& line : wrapped.lines) {
      EXPECT_LE(resources.text_width(line.text, 16, look::Weight::regular), width) << line.text;
    }
  }
}

}  // namespace
