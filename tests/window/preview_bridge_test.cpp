// The desktop's ad bridge on a fake clock: its printed lines, the banner strip, the load delay,
// the interstitial's life and the frequency cap.
#include "window/preview_bridge.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class PreviewBridgeTest : public ::testing::Test {
 protected:
  std::int64_t now = 5000;
  window::PreviewAds ads{
      [this] { return now; },
      {.load_delay_ms = 1000, .pacing = {.first_show_after_ms = 0, .show_interval_ms = 60000}}};
  std::ostringstream out;
  window::PreviewBridge bridge{out, ads};
};

TEST_F(PreviewBridgeTest, PrintsTheHeadlessPlayersLines) {
  bridge.initialize("ban\"ner", "inter\\stitial");
  bridge.show_banner({{320, 50, 8, 5}, "defaultBanner"});
  bridge.load_interstitial();
  EXPECT_FALSE(bridge.interstitial_ready());
  bridge.show_interstitial();
  EXPECT_EQ(out.str(),
            "ads: init \"ban\\x22ner\" \"inter\\x5cstitial\"\n"
            "ads: banner 320x50 at 8 margin 5 \"defaultBanner\"\n"
            "ads: load\n"
            "ads: ready? no\n"
            "ads: show\n");
  EXPECT_EQ(ads.banner_unit(), "ban\"ner");
  EXPECT_EQ(ads.interstitial_unit(), "inter\\stitial");
  EXPECT_FALSE(ads.preview().interstitial);
}

TEST_F(PreviewBridgeTest, TheBannerRequestSetsTheStrip) {
  EXPECT_FALSE(ads.preview().banner);
  bridge.show_banner({{300, 60, 2, 9}, "defaultBanner"});
  EXPECT_EQ(ads.preview().banner, (scene::BannerPlacement{300, 60, 2, 9}));
}

// A page that carries no ad takes the strip away, a banner asked for meanwhile waits for its end,
// and a ready ad is held until the return after it.
TEST_F(PreviewBridgeTest, AQuietPageHidesTheBannerAndHoldsTheNextShow) {
  bridge.show_banner({{320, 50, 8, 5}, "defaultBanner"});
  bridge.load_interstitial();
  now += 1000;
  bridge.set_quiet(true);
  EXPECT_FALSE(ads.preview().banner);
  bridge.show_banner({{300, 60, 2, 9}, "defaultBanner"});
  EXPECT_FALSE(ads.preview().banner);
  bridge.set_quiet(false);
  EXPECT_EQ(ads.preview().banner, (scene::BannerPlacement{300, 60, 2, 9}));
  bridge.show_interstitial();
  EXPECT_FALSE(ads.preview().interstitial);
  bridge.show_interstitial();
  EXPECT_TRUE(ads.preview().interstitial);
  EXPECT_TRUE(out.str().ends_with(
      "ads: quiet on\nads: banner 300x60 at 2 margin 9 \"defaultBanner\"\nads: quiet off\n"
      "ads: held quiet\nads: show\n"))
      << out.str();
}

TEST_F(PreviewBridgeTest, ALoadBecomesReadyAfterTheDelay) {
  EXPECT_FALSE(ads.next_deadline());
  bridge.load_interstitial();
  ASSERT_EQ(ads.next_deadline(), 6000);
  now = 5999;
  EXPECT_FALSE(bridge.interstitial_ready());
  // A second load while the first is on its way does not put the ad off.
  bridge.load_interstitial();
  EXPECT_EQ(ads.next_deadline(), 6000);
  now = 6000;
  EXPECT_TRUE(bridge.interstitial_ready());
  EXPECT_FALSE(ads.next_deadline());
}

TEST_F(PreviewBridgeTest, AShownInterstitialIsUpUntilClosedAndConsumesTheAd) {
  bridge.show_interstitial();
  EXPECT_FALSE(ads.preview().interstitial) << "nothing loaded yet";
  bridge.load_interstitial();
  now += 1000;
  bridge.show_interstitial();
  EXPECT_TRUE(ads.preview().interstitial);
  EXPECT_FALSE(bridge.interstitial_ready());
  EXPECT_FALSE(ads.next_deadline());
  ads.close_interstitial();
  EXPECT_FALSE(ads.preview().interstitial);
}

TEST_F(PreviewBridgeTest, TheFrequencyCapDeclinesAndKeepsTheAd) {
  bridge.load_interstitial();
  now += 1000;
  bridge.show_interstitial();
  ads.close_interstitial();
  bridge.load_interstitial();
  now += 1000;
  out.str("");
  bridge.show_interstitial();
  EXPECT_EQ(out.str(), "ads: held interval\n");
  EXPECT_FALSE(ads.preview().interstitial);
  EXPECT_TRUE(bridge.interstitial_ready()) << "a declined show leaves the ad loaded";
  now += 58999;  // one millisecond short of the interval since the first show
  bridge.show_interstitial();
  EXPECT_FALSE(ads.preview().interstitial);
  now += 1;
  bridge.show_interstitial();
  EXPECT_TRUE(ads.preview().interstitial);
}

// What the reader did holds the show at the next return, and the loaded ad waits for the one
// after it.
TEST_F(PreviewBridgeTest, AHelpBoxHoldsTheNextShowAndKeepsTheAd) {
  bridge.load_interstitial();
  now += 1000;
  ads.pacing().saw_help();
  out.str("");
  ASSERT_TRUE(bridge.interstitial_ready());
  bridge.show_interstitial();
  EXPECT_EQ(out.str(), "ads: ready? yes\nads: held help\n");
  EXPECT_FALSE(ads.preview().interstitial);
  ASSERT_TRUE(bridge.interstitial_ready());
  bridge.show_interstitial();
  EXPECT_TRUE(ads.preview().interstitial);
}

// The defaults, as the ad manager meets them: it asks for an interstitial on every return to a
// menu (here every 20 seconds of a reader's half hour), and the preview shows none in the first
// two minutes and then at most one every three minutes.
TEST(PreviewDefaults, NoneInTheFirstTwoMinutesThenAtMostOneEveryThree) {
  std::int64_t now = 7000;
  window::PreviewAds ads{[&] { return now; }, window::PreviewTimings{}};
  std::ostringstream out;
  window::PreviewBridge bridge{out, ads};
  bridge.load_interstitial();
  std::vector<std::int64_t> shown_at;
  for (std::int64_t t = 0; t <= 30 * 60'000; t += 20'000) {
    now = 7000 + t;
    if (ads.preview().interstitial) ads.close_interstitial();
    // What ShowInstantiate does.
    bridge.load_interstitial();
    if (bridge.interstitial_ready()) bridge.show_interstitial();
    if (ads.preview().interstitial) shown_at.push_back(t);
  }
  ASSERT_FALSE(shown_at.empty());
  EXPECT_EQ(shown_at.front(), 120'000) << "the first return after two minutes";
  for (std::size_t i = 1; i < shown_at.size(); ++i) {
    EXPECT_GE(shown_at[i] - shown_at[i - 1], 180'000) << i;
  }
  // Ten in half an hour at most, as the three minutes allow: one at each chance that they leave.
  EXPECT_EQ(shown_at.size(), 10u);
}

}  // namespace
