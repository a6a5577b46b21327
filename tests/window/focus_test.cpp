// Keyboard focus over a laid-out screen: reading order, what an overlay takes away, buttons
// below the fold, and the scroll that brings one into view.
#include "window/focus.hpp"

#include <gtest/gtest.h>

#include "draw/reach.hpp"
#include "tests/draw/layout_fixture.hpp"

namespace {

using testing_support::LayoutTest;

// The screens below are 640 high, so the 900 high filler alone pushes below_fold off the first
// view. The header's buttons differ in height, which makes order by top edge differ from order by
// row. The prompt starts hidden, and a test that wants it shows it before laying out.
constexpr const char* scene = R"(
nodes:
  - id: page
    look: {fill: "#ffffff", scroll: true, gap: 10}
    children:
      - id: header
        look: {layout: row, align: center, gap: 10}
        children:
          - {id: short_left, on_click: ads.ShowVideo, look: {fill: "#1d5f8c", height: 48}}
          - {id: tall_right, on_click: ads.ShowVideo, look: {fill: "#1d5f8c", height: 80}}
      - {id: middle, on_click: ads.ShowVideo, look: {fill: "#1d5f8c", height: 48}}
      - {id: filler, look: {fill: "#eeeeee", height: 900}}
      - {id: below_fold, on_click: ads.ShowVideo, look: {fill: "#1d5f8c", height: 48}}
  - id: prompt
    shown: false
    look: {layout: overlay, fill: "#00000099", align: center, justify: center}
    children:
      - id: dialog
        look: {layout: row, width: 200, height: 60, fill: "#ffffff", gap: 10}
        children:
          - {id: yes, on_click: ads.ShowVideo, look: {fill: "#1d5f8c"}}
          - {id: no, on_click: ads.ShowVideo, look: {fill: "#1d5f8c"}}
controllers:
  - {class: admob_mannager, id: ads, node: page}
)";

class FocusTest : public LayoutTest {
 protected:
  void SetUp() override { load(scene); }
  // Turns the indices that focus_order() gives into ids, so that a failure names buttons.
  std::vector<std::string> order(const draw::Screen& screen) {
    std::vector<std::string> ids;
    for (std::size_t i : window::focus_order(screen)) ids.push_back(screen.boxes[i].id);
    return ids;
  }
};

TEST_F(FocusTest, ReadingOrderIsByRowThenLeftToRightAndReachesBelowTheFold) {
  draw::Screen screen = lay();
  // The short button sits lower (centred in the row) but reads first: it is on the left.
  ASSERT_GT(box(screen, "short_left").rect.y, box(screen, "tall_right").rect.y);
  // The filler is missing because it has no on_click, and yes and no because their prompt is not
  // shown.
  EXPECT_EQ(order(screen),
            (std::vector<std::string>{"short_left", "tall_right", "middle", "below_fold"}));
  // An empty clip means that no part of the button is visible, yet it is in the order above.
  EXPECT_TRUE(box(screen, "below_fold").clip.empty());
}

TEST_F(FocusTest, TabWrapsBothWaysAndStartsAtAnEnd) {
  draw::Screen screen = lay();
  // The wrap cases go from the last button to the first and back. The filler is on the screen but
  // cannot hold focus, so moving on from it starts at the first button, as with no focus at all.
  struct {
    std::optional<std::string> from;
    bool backward;
    std::string to;
  } cases[] = {
      {std::nullopt, false, "short_left"}, {std::nullopt, true, "below_fold"},
      {"short_left", false, "tall_right"}, {"below_fold", false, "short_left"},
      {"short_left", true, "below_fold"},  {"filler", false, "short_left"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(window::next_focus(screen, c.from, c.backward), c.to)
        << c.from.value_or("none") << (c.backward ? " back" : " forward");
  }
}

TEST_F(FocusTest, AnOverlayTakesFocusAwayFromWhatItCovers) {
  // Shown before lay(), since the screen is laid out from the scene as it then stands.
  engine.scene().set_shown(node("prompt"), true);
  draw::Screen screen = lay();
  EXPECT_EQ(order(screen), (std::vector<std::string>{"yes", "no"}));
  EXPECT_EQ(window::focused_box(screen, "middle"), std::nullopt);
  EXPECT_EQ(window::focused_box(screen, "below_fold"), std::nullopt)
      << "nor can it be scrolled out from under the scrim";
  // A focus left on a covered button counts as none, so Tab enters the dialog at its first button.
  EXPECT_EQ(window::next_focus(screen, "middle", false), "yes");
  EXPECT_EQ(window::focused_box(screen, "no"), index(screen, "no"));
}

TEST_F(FocusTest, ScrollIntoViewBringsTheButtonWhole) {
  draw::Screen screen = lay();
  const draw::Box& target = box(screen, "below_fold");
  // By the scene's heights and gaps the button spans 1058 to 1106, so its bottom edge reaches the
  // screen's at 1106 - 640 = 466.
  float delta = draw::scroll_into_view(screen, index(screen, "below_fold"));
  EXPECT_EQ(delta, target.rect.y + target.rect.h - 640);
  EXPECT_EQ(draw::scroll_into_view(screen, index(screen, "middle")), 0);

  // The delta only reports a distance; the page moves when it is laid out again with that offset.
  draw::Screen scrolled = lay({{node("page"), delta}});
  const draw::Box& shown = box(scrolled, "below_fold");
  EXPECT_EQ(shown.clip, shown.rect);
  // The middle button, at 90 before, is now above the top edge at 90 - 466 = -376, so the delta is
  // negative.
  EXPECT_EQ(draw::scroll_into_view(scrolled, index(scrolled, "middle")),
            box(scrolled, "middle").rect.y)
      << "scrolled back up to its top";
}

}  // namespace
