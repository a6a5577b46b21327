// The ad preview's own figures: the strip the page gives up, and the banner's label naming the
// size it is drawn at.
#include "draw/ad_preview.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AdPreview, ThePageGivesUpTheBannersStripOnItsSide) {
  const draw::Rect window{0, 0, 360, 640};
  struct {
    const char* name;
    draw::AdPreview ads;
    draw::Rect page;
  } cases[] = {
      {"no banner", {}, window},
      {"bottom", {scene::BannerPlacement{320, 50, 8, 5}}, {0, 0, 360, 585}},
      {"top", {scene::BannerPlacement{320, 50, 2, 5}}, {0, 55, 360, 585}},
      {"taller than the window", {scene::BannerPlacement{320, 700, 8, 5}}, {0, 0, 360, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(draw::page_area(c.ads, window), c.page) << c.name;
}

TEST(AdPreview, TheLabelNamesTheBannersSize) {
  draw::Screen screen;
  draw::add_ad_boxes({scene::BannerPlacement{300, 250, 5, 0}}, {0, 0, 360, 640}, screen);
  ASSERT_EQ(screen.boxes.size(), 1u);
  EXPECT_EQ(draw::banner_label(screen.boxes[0]), "Test ad \u00b7 banner 300\u00d7250");
}

}  // namespace
