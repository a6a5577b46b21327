// Which boxes the painter may skip: those wholly under a later opaque fill with square corners.
// A rounded or translucent fill, or one that covers a box only in part, hides nothing.
#include <gtest/gtest.h>

#include "tests/draw/layout_fixture.hpp"

namespace {

using testing_support::LayoutTest;

// index alone is shown at first. The others are roots listed after it, so one that is shown lies
// over it, and page is the only one that is opaque, square-cornered and as large as the window.
constexpr const char* pages = R"(
nodes:
  - id: index
    look: {fill: "#fbfaf7", padding: 16, gap: 8}
    children:
      - {id: first, look: {fill: "#ffffff", text: "First", height: 48}}
      - {id: second, look: {fill: "#ffffff", text: "Second", height: 48}}  # 72 to 120: the strip covers it in part
  - id: page
    shown: false
    look: {fill: "#ffffff", layout: overlay}
  - id: card
    shown: false
    look: {fill: "#ffffff", radius: 12, layout: overlay}
  - id: scrim
    shown: false
    look: {fill: "#1f293399"}
  - id: strip
    shown: false
    look: {fill: "#ffffff", height: 100}
)";

class OcclusionTest : public LayoutTest {
 protected:
  OcclusionTest() { load(pages); }

  // Works out the flags for the whole screen and picks the one at the box's index. An unknown id
  // throws in index(), so a missing box cannot pass for one that is not hidden.
  bool hidden(const draw::Screen& screen, std::string_view id) {
    return draw::hidden_under_opaque(screen)[index(screen, id)];
  }
};

TEST_F(OcclusionTest, AnOpaqueSquarePageHidesWhatIsUnderIt) {
  engine.scene().set_shown(node("page"), true);
  draw::Screen screen = lay();
  for (const char* id : {"index", "first", "second"}) EXPECT_TRUE(hidden(screen, id)) << id;
  EXPECT_FALSE(hidden(screen, "page"));
}

TEST_F(OcclusionTest, RoundedTranslucentOrPartialFillsHideNothing) {
  const char* covers[] = {"card", "scrim", "strip"};
  for (const char* cover : covers) {
    // Shown one at a time and hidden again below, so that each result comes from a single cover.
    engine.scene().set_shown(node(cover), true);
    draw::Screen screen = lay();
    // first is left out because it spans 16 to 64, wholly under the strip's 0 to 100, and so may
    // be skipped there.
    for (const char* id : {"index", "second"})
      EXPECT_FALSE(hidden(screen, id)) << cover << " " << id;
    engine.scene().set_shown(node(cover), false);
  }
}

TEST_F(OcclusionTest, TheInterstitialHidesTheWholeScreen) {
  draw::AdPreview ads;
  ads.interstitial = true;
  draw::Screen screen = lay({}, ads);
  EXPECT_TRUE(hidden(screen, "index"));
  EXPECT_FALSE(hidden(screen, "ads.interstitial"));
  EXPECT_FALSE(hidden(screen, "ads.close"));
}

}  // namespace
