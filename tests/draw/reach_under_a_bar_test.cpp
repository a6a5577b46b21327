// A bar fixed over the bottom of a scrolling page (a confirmation) covers what lies under it only
// until the page is scrolled: a button there can be tapped once scrolled clear, and scrolling it
// into view takes it clear; a dialog's scrim over the whole page covers it at any scroll.
#include <gtest/gtest.h>

#include "draw/reach.hpp"
#include "tests/draw/layout_fixture.hpp"

namespace {

using testing_support::LayoutTest;

constexpr const char* page_with_bar = R"(
nodes:
  - id: page
    look: {fill: "#ffffff", scroll: true, padding: 10, gap: 10}
    children:
      - id: top
        look: {height: 300, fill: "#eeeeee", link: "tel:111"}
      - id: low
        look: {height: 60, fill: "#dddddd", link: "tel:999"}
      - id: tail
        look: {height: 600}
      - id: layer
        look: {full_screen: true, justify: end}
        children:
          - id: bar
            look: {height: 80, fill: "#1f2933"}
  - id: scrim
    shown: false
    look: {fill: "#00000099"}
)";

class ReachUnderABar : public LayoutTest {
 protected:
  ReachUnderABar() {
    load(page_with_bar);
    viewport = {360, 400, 1, 1};
  }
};

TEST_F(ReachUnderABar, AButtonUnderTheBarIsTappedOnceScrolledClear) {
  draw::Screen screen = lay();
  // `low` lies from 320 to 380: under the bar, which covers 320 to 400.
  const std::size_t low = index(screen, "low");
  ASSERT_FALSE(screen.button_at(180, 350) == low) << "covered as it lies";
  EXPECT_TRUE(draw::can_tap(screen, low));
  const float scroll = draw::scroll_into_view(screen, low);
  EXPECT_EQ(scroll, 320) << "to the view's top";
  screen = lay({{node("page"), scroll}});
  const draw::Box& moved = box(screen, "low");
  EXPECT_EQ(screen.button_at(moved.clip.x + moved.clip.w / 2, moved.clip.y + moved.clip.h / 2),
            index(screen, "low"));
  // What the bar leaves clear needs no scroll.
  EXPECT_EQ(draw::scroll_into_view(lay(), index(lay(), "top")), 0);
}

TEST_F(ReachUnderABar, AScrimOverThePageCoversItAtAnyScroll) {
  engine.scene().set_shown(node("scrim"), true);
  const draw::Screen screen = lay();
  EXPECT_FALSE(draw::can_tap(screen, index(screen, "low")));
  EXPECT_FALSE(draw::can_tap(screen, index(screen, "top")));
}

}  // namespace
