// A text a controller sets takes the place of the look's text: it is wrapped, sized and placed
// as the look's is, pushes what follows down, and clearing it brings the look's text back.
#include <gtest/gtest.h>

#include "draw/layout.hpp"
#include "tests/draw/layout_fixture.hpp"

namespace {

using testing_support::LayoutTest;

class SetTextTest : public LayoutTest {};

std::vector<std::string> lines(const draw::Box& box) {
  std::vector<std::string> out;
  for (const draw::TextLine& line : box.lines) out.push_back(line.text);
  return out;
}

TEST_F(SetTextTest, ASetTextIsWrappedAndPushesTheNextBoxDown) {
  // Characters are 5 wide at size 10: 20 of them fill the 100-pixel column.
  load(R"(nodes:
  - id: root
    look: {fill: "#ffffff", width: 100}
    children:
      - {id: line, look: {text: "short", text_size: 10, line_spacing: 1.0}}
      - {id: below, look: {fill: "#000000", height: 10}}
)");
  scene::NodeRef line(engine.scene(), node("line"));
  EXPECT_EQ(lines(box(lay(), "line")), std::vector<std::string>{"short"});
  EXPECT_EQ(box(lay(), "below").rect.y, 10);

  engine.set_text(line, "fifteen weeks and three days");
  draw::Screen screen = lay();
  EXPECT_EQ(lines(box(screen, "line")),
            (std::vector<std::string>{"fifteen weeks and", "three days"}));
  EXPECT_EQ(box(screen, "below").rect.y, 20);

  engine.clear_text(line);
  EXPECT_EQ(lines(box(lay(), "line")), std::vector<std::string>{"short"});
}

TEST_F(SetTextTest, ANodeWhoseLookHasNoTextShowsNone) {
  load(R"(nodes:
  - id: root
    look: {fill: "#ffffff"}
)");
  engine.set_text(scene::NodeRef(engine.scene(), node("root")), "ignored");
  EXPECT_TRUE(box(lay(), "root").lines.empty());
}

}  // namespace
