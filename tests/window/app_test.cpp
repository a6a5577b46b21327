// The window front end on SDL's dummy video driver with the software renderer, driven one
// synthetic event at a time: taps, drags, the wheel and keys, the quit prompt over its scrim,
// the ad preview on a fake clock, and repainting only on change.
#include "window/app.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "desktop/open_command.hpp"
#include "tests/window/app_fixture.hpp"
#include "window/scrolling.hpp"

namespace {

using testing_support::window_scene;

class AppTest : public testing_support::AppFixture {
 protected:
  float home_offset() { return app->screen().find("home")->scroll_offset; }
};

TEST_F(AppTest, ATapClicksTheButtonAndThePressShowsWhileHeld) {
  ASSERT_FALSE(shown("side_panel_one"));
  auto [x, y] = centre("side_open_one");
  int painted = app->paints();
  press(x, y);
  ASSERT_TRUE(app->pressed());
  EXPECT_EQ(app->screen().boxes[*app->pressed()].id, "side_open_one");
  EXPECT_EQ(app->paints(), painted + 1) << "the pressed button is drawn";
  release(x + 3, y + 3);
  EXPECT_FALSE(app->pressed());
  EXPECT_TRUE(shown("side_panel_one"));
  EXPECT_TRUE(shown("side_open_two"));
  EXPECT_FALSE(shown("side_open_one"));
  EXPECT_NE(app->screen().find("side_panel_one"), nullptr);
}

TEST_F(AppTest, AReleaseOutsideThePressedButtonClicksNothing) {
  auto [x, y] = centre("side_open_one");
  auto [ox, oy] = centre("title");
  press(x, y);
  release(ox, oy);
  EXPECT_FALSE(shown("side_panel_one"));
}

TEST_F(AppTest, APressThatDragsScrollsAndClicksNothing) {
  auto [x, y] = centre("side_open_one");
  press(x, y);
  move(x, y - 5);
  EXPECT_TRUE(app->pressed()) << "within the slop it is still a tap";
  EXPECT_EQ(home_offset(), 0);
  move(x, y - 100);
  EXPECT_FALSE(app->pressed());
  EXPECT_EQ(home_offset(), 100);
  move(x, y + 400);
  EXPECT_EQ(home_offset(), 0) << "clamped at the top";
  move(x, y - 100);
  release(x, y - 100);
  EXPECT_EQ(home_offset(), 100);
  EXPECT_FALSE(shown("side_panel_one"));
}

TEST_F(AppTest, TheWheelAndTheKeysScrollThePage) {
  auto [x, y] = centre("title");
  wheel(-2, x, y);
  EXPECT_EQ(home_offset(), 2 * window::scroll_step);
  key(SDLK_UP);
  EXPECT_EQ(home_offset(), window::scroll_step);
  key(SDLK_PAGEDOWN);
  float page = app->screen().find("home")->clip.h - window::scroll_step;
  EXPECT_EQ(home_offset(), window::scroll_step + page);
  for (int i = 0; i < 20; ++i) key(SDLK_PAGEDOWN);
  const draw::Box* home = app->screen().find("home");
  EXPECT_EQ(home->scroll_offset, home->scroll_max);
  EXPECT_NE(app->screen().find("bottom_note"), nullptr);
}

TEST_F(AppTest, TheOffsetOfAPageThatIsHiddenIsForgotten) {
  auto [x, y] = centre("title");
  wheel(-1, x, y);
  ASSERT_EQ(home_offset(), window::scroll_step);
  key(SDLK_ESCAPE);  // the quit prompt leaves the page shown beneath it
  tap("quit_no");
  EXPECT_EQ(home_offset(), window::scroll_step);
  scene::NodeHandle home = *app->engine().scene().find("home");
  app->engine().scene().set_shown(home, false);
  wheel(0, x, y);
  app->engine().scene().set_shown(home, true);
  wheel(0, x, y);
  EXPECT_EQ(home_offset(), 0);
}

TEST_F(AppTest, EscapeBringsTheQuitPromptWhoseScrimBlocksThePage) {
  auto [x, y] = centre("side_open_one");
  EXPECT_EQ(key(SDLK_ESCAPE), std::nullopt);
  ASSERT_TRUE(shown("quit_prompt"));
  press(x, y);
  EXPECT_FALSE(app->pressed());
  release(x, y);
  EXPECT_FALSE(shown("side_panel_one")) << "the scrim takes the tap";
  wheel(-1, x, y);
  EXPECT_EQ(home_offset(), 0) << "nor does the wheel reach the page";
  tap("quit_no");
  EXPECT_FALSE(shown("quit_prompt"));
  key(SDLK_AC_BACK);
  ASSERT_TRUE(shown("quit_prompt"));
  EXPECT_EQ(tap("quit_yes"), 0);
  EXPECT_TRUE(out.str().ends_with("quit 0\n")) << out.str();
}

TEST_F(AppTest, TheBannerKeepsAStripFree) {
  const draw::Box* banner = app->screen().find("ads.banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->rect, (draw::Rect{20, 640 - 55, 320, 50}));
  EXPECT_EQ(app->screen().find("home")->rect.h, 640 - 55);
}

// A window made larger lays the page out again at its size, the banner still centred in its
// strip; the page keeps its offset as far as it can still scroll, and taps land where the
// buttons now are.
TEST_F(AppTest, AResizedWindowLaysThePageOutAgainAtItsSize) {
  auto [x, y] = centre("title");
  wheel(-1, x, y);
  ASSERT_EQ(home_offset(), window::scroll_step);
  const int paints = app->paints();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 480;
  e.window.data2 = 800;
  send(e);
  EXPECT_GT(app->paints(), paints);
  EXPECT_EQ(app->screen().find("home")->rect, (draw::Rect{0, 0, 480, 800 - 55}));
  EXPECT_EQ(app->screen().find("ads.banner")->rect, (draw::Rect{80, 800 - 55, 320, 50}));
  const draw::Box* home = app->screen().find("home");
  EXPECT_EQ(home->scroll_offset, std::min(window::scroll_step, home->scroll_max));
  tap("side_open_one");
  EXPECT_TRUE(shown("side_panel_one"));
}

// A new pixel ratio (a browser zoomed) draws the same layout again at the new pixels, where the
// taps then land.
TEST_F(AppTest, ANewPixelRatioDrawsAgainAndTapsLandAtIt) {
  const draw::Rect home = app->screen().find("home")->rect;
  const int paints = app->paints();
  app->resize_window(360, 640, 2);
  EXPECT_EQ(app->paints(), paints + 1);
  EXPECT_EQ(app->screen().find("home")->rect, home);
  auto [x, y] = centre("side_open_one");
  press(2 * x, 2 * y);
  release(2 * x, 2 * y);
  EXPECT_TRUE(shown("side_panel_one"));
}

TEST_F(AppTest, TheInterstitialTakesTapsAndTheBackKeyUntilClosed) {
  tap("show_ad");
  now += 1000;
  tap("show_ad");
  EXPECT_EQ(app->screen().find("ads.interstitial"), nullptr)
      << "loaded, but too soon after the start";
  now += 120'000;
  out.str("");
  tap("show_ad");
  EXPECT_EQ(out.str(), "ads: load\nads: ready? yes\nads: show\n");
  ASSERT_NE(app->screen().find("ads.interstitial"), nullptr);
  auto [x, y] = centre("side_open_one");
  press(x, y);
  release(x, y);
  EXPECT_FALSE(shown("side_panel_one"));
  key(SDLK_ESCAPE);
  EXPECT_EQ(app->screen().find("ads.interstitial"), nullptr);
  EXPECT_FALSE(shown("quit_prompt")) << "the back key closed the ad and went no further";

  // Loaded again, but within three minutes of the last one: the show is declined.
  tap("show_ad");
  now += 1000;
  tap("show_ad");
  EXPECT_EQ(app->screen().find("ads.interstitial"), nullptr);
  now += 178'999;
  tap("show_ad");
  EXPECT_EQ(app->screen().find("ads.interstitial"), nullptr);
  now += 1;
  tap("show_ad");
  ASSERT_NE(app->screen().find("ads.interstitial"), nullptr);
  tap("ads.close");
  EXPECT_EQ(app->screen().find("ads.interstitial"), nullptr);
}

TEST_F(AppTest, NothingIsRepaintedWhileNothingChanges) {
  int painted = app->paints();
  auto [x, y] = centre("title");
  move(x, y);      // no button held: nothing happens
  key(SDLK_a);     // a key the app does not use
  wheel(1, x, y);  // already at the top
  press(x, y);     // on no button
  release(x, y);
  EXPECT_EQ(app->paints(), painted);
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  send(exposed);
  EXPECT_EQ(app->paints(), painted + 1) << "a window that lost its pixels is painted again";
  tap("side_open_one");
  EXPECT_EQ(app->paints(), painted + 3) << "pressed, then the opened panel";
}

// The phone's setting changed: one repaint in the new theme, none for the theme it has.
TEST_F(AppTest, ANewThemeRepaintsOnce) {
  int painted = app->paints();
  app->set_theme(look::Theme::dark);
  EXPECT_EQ(app->screen().theme, look::Theme::dark);
  EXPECT_EQ(app->paints(), painted + 1);
  app->set_theme(look::Theme::dark);
  EXPECT_EQ(app->paints(), painted + 1);
}

// Under a dialog the banner's strip dims with the page, and a tap on the banner reaches nothing.
TEST_F(AppTest, TheBannerDimsUnderTheQuitPrompt) {
  EXPECT_EQ(app->screen().find("ads.scrim"), nullptr);
  key(SDLK_ESCAPE);
  ASSERT_TRUE(shown("quit_prompt"));
  const draw::Box* dim = app->screen().find("ads.scrim");
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->rect, (draw::Rect{0, 640 - 55, 360, 55}));
  ASSERT_TRUE(dim->look && dim->look->fill);
  EXPECT_EQ(dim->look->fill->a, 0x99) << "the scrim's own colour";
  EXPECT_EQ(app->screen().button_at(180, 610), std::nullopt);
  tap("quit_no");
  EXPECT_EQ(app->screen().find("ads.scrim"), nullptr);
}

TEST_F(AppTest, ClosingTheWindowEnds) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(send(quit), 0);
}

// A layout that a signal or the close button interrupts is given up: the quit comes first.
TEST_F(AppTest, AQuitWaitingCutsALayoutShort) {
  const int painted = app->paints();
  SDL_Delay(50);  // past the time between two looks at the queue
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  EXPECT_EQ(app->handle(escape), std::nullopt);
  EXPECT_TRUE(shown("quit_prompt")) << "the engine had its frame";
  EXPECT_EQ(app->paints(), painted) << "the prompt's layout gave way to the quit";
  std::optional<int> status;
  do status = app->step();  // past what SDL queued before it
  while (!status && SDL_PollEvent(nullptr));
  EXPECT_EQ(status, 0);
}

TEST(OpenCommand, WithoutADisplayOrAGoodSceneItSaysSoAndFails) {
  window::AppOptions options;
  options.scene = window_scene;
  options.renderer = window::RendererKind::software;
  std::ostringstream out, err;
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  EXPECT_EQ(desktop::open(options, out, err), 2);
  EXPECT_EQ(err.str(), "guide: no display found; guide shot and guide play work without one\n");

  setenv("SDL_VIDEODRIVER", "dummy", 1);
  err.str("");
  options.scene = GUIDE_SOURCE_DIR "/tests/window/data/missing.yaml";
  EXPECT_EQ(desktop::open(options, out, err), 2);
  EXPECT_NE(err.str().find("missing.yaml"), std::string::npos) << err.str();
}

}  // namespace
