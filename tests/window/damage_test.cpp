// Whether two screens draw the same picture: a change to anything the painter reads repaints,
// a change to the links that only taps and drags follow does not.
#include "window/damage.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each call builds a separate screen with the same values, so two untouched results must compare
// as the same picture. The box needs its one line of text because the "line text" change writes to
// lines[0]. A value set here must differ from what the matching change writes, or that case would
// test nothing.
draw::Screen one_box_screen() {
  draw::Screen s;
  s.width = 360;
  s.height = 640;
  draw::Box& b = s.boxes.emplace_back();
  b.id = "card";
  b.rect = {10, 20, 100, 50};
  b.clip = b.rect;
  b.content = {14, 24, 92, 42};
  b.lines.push_back({"Week 12", 0, 0, 60});
  b.text_size = 16;
  b.line_height = 22;
  return s;
}

// One edit to a screen and whether it should cause a repaint; the name is printed when the
// expectation fails, since the loop gives no other clue to the case.
struct Change {
  std::string name;
  std::function<void(draw::Screen&)> apply;
  bool repaints;
};

TEST(Damage, ComparesWhatThePainterReads) {
  // Static, so that the "look" lambda can take its address without a capture.
  static const look::Look other_look{};
  const Change changes[] = {
      {"nothing", [](draw::Screen&) {}, false},
      {"id", [](draw::Screen& s) { s.boxes[0].id = "other"; }, true},
      {"node",
       [](draw::Screen& s) {
         s.boxes[0].node = scene::NodeHandle{1, 1};
       },
       true},
      {"rect", [](draw::Screen& s) { s.boxes[0].rect.y += 1; }, true},
      {"clip", [](draw::Screen& s) { s.boxes[0].clip.h -= 1; }, true},
      {"look", [](draw::Screen& s) { s.boxes[0].look = &other_look; }, true},
      {"content", [](draw::Screen& s) { s.boxes[0].content.x += 1; }, true},
      {"line text", [](draw::Screen& s) { s.boxes[0].lines[0].text = "Week 13"; }, true},
      {"text size", [](draw::Screen& s) { s.boxes[0].text_size = 18; }, true},
      {"line height", [](draw::Screen& s) { s.boxes[0].line_height = 24; }, true},
      {"ad part", [](draw::Screen& s) { s.boxes[0].ad = draw::AdPart::banner; }, true},
      {"scroll offset", [](draw::Screen& s) { s.boxes[0].scroll_offset = 5; }, true},
      {"scroll max", [](draw::Screen& s) { s.boxes[0].scroll_max = 5; }, true},
      {"one box more", [](draw::Screen& s) { s.boxes.push_back(s.boxes[0]); }, true},
      {"window size", [](draw::Screen& s) { s.width = 320; }, true},
      {"button link", [](draw::Screen& s) { s.boxes[0].button = 0; }, false},
      {"opaque", [](draw::Screen& s) { s.boxes[0].opaque = true; }, false},
      {"scroller link", [](draw::Screen& s) { s.boxes[0].scroller = 0; }, false},
  };
  const draw::Screen before = one_box_screen();
  for (const Change& c : changes) {
    // A fresh screen for each case keeps the edits from piling up: a repaint expected for one
    // field cannot come from an earlier change.
    draw::Screen after = one_box_screen();
    c.apply(after);
    // same_picture answers the opposite question, hence the negation: a true result means no
    // repaint.
    EXPECT_EQ(!window::same_picture(before, after), c.repaints) << c.name;
  }
}

}  // namespace
