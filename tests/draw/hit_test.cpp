// Taps on a laid-out screen: the topmost button wins, a button's content passes the tap on, an
// opaque box stops it, hidden nodes are never hit, and the interstitial takes every tap.
#include <gtest/gtest.h>

#include "tests/draw/layout_fixture.hpp"

namespace {

using testing_support::LayoutTest;

// `over` covers the top left 100x100 of `under`. `ghost` would cover the whole window if it were
// shown, and `scrim` comes after the page, so it lies on top once a test shows it.
constexpr const char* buttons = R"(
nodes:
  - id: page
    look: {fill: "#ffffff", layout: overlay}
    children:
      - id: under
        on_click: ads.ShowInstantiate
        look: {fill: "#1d5f8c", padding: 10}
        children:
          - {id: under_label, look: {text: "under"}}
      - id: over
        on_click: ads.ShowVideo
        look: {fill: "#1d5f8c", width: 100, height: 100}
      - id: ghost
        on_click: ads.ShowVideo
        shown: false
        look: {fill: "#1d5f8c", width: 360, height: 640}
  - id: scrim
    shown: false
    look: {fill: "#00000080", layout: overlay}
controllers:
  - {class: admob_mannager, id: ads, node: page}
)";

class HitTest : public LayoutTest {
 protected:
  HitTest() { load(buttons); }
};

// The first point lies inside the 100x100 of `over`; the second lies outside it and falls through
// to `under`.
TEST_F(HitTest, TopmostButtonTakesTheTap) {
  draw::Screen screen = lay();
  EXPECT_EQ(screen.button_at(50, 50), index(screen, "over"));
  EXPECT_EQ(screen.button_at(200, 300), index(screen, "under"));
  EXPECT_EQ(screen.find("ghost"), nullptr) << "hidden nodes are not laid out";
}

TEST_F(HitTest, TextInsideAButtonReachesTheButton) {
  draw::Screen screen = lay();
  const draw::Box& label = box(screen, "under_label");
  // One pixel inside the label's right edge, so the tap lands on the label's box and not merely on
  // the button around it.
  EXPECT_EQ(screen.button_at(label.rect.x + label.rect.w - 1, label.rect.y + 1),
            index(screen, "under"));
  EXPECT_FALSE(label.opaque);
}

// Opaque here is about taps, not colour: the scrim's fill is half transparent and still stops
// them.
TEST_F(HitTest, OpaqueOverlayBlocksTheButtonsUnderIt) {
  engine.scene().set_shown(node("scrim"), true);
  draw::Screen screen = lay();
  EXPECT_TRUE(box(screen, "scrim").opaque);
  EXPECT_FALSE(box(screen, "under").opaque) << "a button's fill takes the tap, not stops it";
  EXPECT_EQ(screen.button_at(50, 50), std::nullopt);
  EXPECT_EQ(screen.button_at(200, 300), std::nullopt);
}

TEST_F(HitTest, InterstitialTakesEveryTapButItsClose) {
  draw::AdPreview ads;
  ads.interstitial = true;
  draw::Screen screen = lay({}, ads);
  const draw::Box& panel = box(screen, "ads.interstitial");
  EXPECT_EQ(panel.rect, (draw::Rect{0, 0, 360, 640}));
  EXPECT_TRUE(panel.opaque);
  const draw::Box& close = box(screen, "ads.close");
  EXPECT_EQ(close.ad, draw::AdPart::close);
  EXPECT_GE(close.rect.w, 48);
  EXPECT_GE(close.rect.h, 48);
  // Pins an 8 pixel margin: a close button 48 wide would start at 304.
  EXPECT_EQ(close.rect.x + close.rect.w + 8, 360) << "at the top right";
  EXPECT_EQ(screen.button_at(50, 50), std::nullopt);
  // With both sides at least 48, an offset of 24 stays inside the button.
  EXPECT_EQ(screen.button_at(close.rect.x + 24, close.rect.y + 24), index(screen, "ads.close"));
  // Compares addresses, so `close` has to be the last box itself and not just an equal one.
  EXPECT_EQ(&screen.boxes.back(), &close) << "drawn last, over everything";
}

}  // namespace
