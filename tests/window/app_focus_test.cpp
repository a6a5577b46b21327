// The keyboard in the window on SDL's dummy driver: Tab and Shift+Tab over the shown buttons,
// Enter and Space tapping the focused one, focus kept by id across layouts, moved into the quit
// prompt and the interstitial, and a button above the view scrolled back into it.
#include <gtest/gtest.h>

#include <string>

#include "tests/window/app_fixture.hpp"

namespace {

class AppFocusTest : public testing_support::AppFixture {
 protected:
  std::string focused() {
    std::optional<std::size_t> box = app->focus();
    return box ? app->screen().boxes[*box].id : "";
  }
};

TEST_F(AppFocusTest, TabAndShiftTabGoRoundTheButtonsInReadingOrder) {
  EXPECT_EQ(focused(), "");
  int painted = app->paints();
  // The side menu's second button is hidden until the first is tapped.
  const char* forward[] = {"side_open_one", "show_ad", "side_open_one"};
  for (const char* id : forward) {
    key(SDLK_TAB);
    EXPECT_EQ(focused(), id);
  }
  EXPECT_EQ(app->paints(), painted + 3) << "each move of the ring is painted";
  key(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(focused(), "show_ad");
  key(SDLK_TAB, KMOD_RSHIFT);
  EXPECT_EQ(focused(), "side_open_one");
}

TEST_F(AppFocusTest, EnterAndSpaceTapTheFocusedButton) {
  key(SDLK_RETURN);
  EXPECT_FALSE(shown("side_panel_one")) << "nothing has focus yet";
  key(SDLK_TAB);
  key(SDLK_RETURN);
  EXPECT_TRUE(shown("side_panel_one"));
  EXPECT_FALSE(shown("side_open_one"));
  EXPECT_EQ(focused(), "") << "the tapped button went away, and focus with it";
  key(SDLK_TAB);
  ASSERT_EQ(focused(), "side_open_two");
  key(SDLK_SPACE);
  EXPECT_TRUE(shown("side_panel_two"));
  EXPECT_FALSE(shown("side_panel_one"));
}

TEST_F(AppFocusTest, FocusStaysOnItsButtonWhenTheLayoutChanges) {
  key(SDLK_TAB, KMOD_SHIFT);
  ASSERT_EQ(focused(), "show_ad");
  std::size_t before = *app->focus();
  // A panel above it opens, and the window is laid out again.
  app->engine().scene().set_shown(*app->engine().scene().find("side_panel_one"), true);
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  send(exposed);
  EXPECT_NE(*app->focus(), before);
  EXPECT_EQ(focused(), "show_ad");
}

TEST_F(AppFocusTest, APointerPutsTheRingAway) {
  key(SDLK_TAB);
  ASSERT_EQ(focused(), "side_open_one");
  tap("show_ad");
  EXPECT_EQ(focused(), "");
}

TEST_F(AppFocusTest, TheQuitPromptTakesFocusAndEnterAnswersIt) {
  key(SDLK_TAB);
  ASSERT_EQ(focused(), "side_open_one");
  key(SDLK_ESCAPE);
  ASSERT_TRUE(shown("quit_prompt"));
  EXPECT_EQ(focused(), "") << "the scrim covers the focused button";
  key(SDLK_TAB);
  EXPECT_EQ(focused(), "quit_yes");
  key(SDLK_TAB);
  EXPECT_EQ(focused(), "quit_no");
  key(SDLK_TAB);
  EXPECT_EQ(focused(), "quit_yes") << "focus stays inside the prompt";
  EXPECT_EQ(key(SDLK_KP_ENTER), 0);
  EXPECT_TRUE(out.str().ends_with("quit 0\n")) << out.str();
}

TEST_F(AppFocusTest, TheInterstitialsCloseButtonTakesFocusAndEnterClosesIt) {
  tap("show_ad");
  // Past the first two minutes of use, when the preview shows none.
  now += 121'000;
  tap("show_ad");
  ASSERT_NE(app->screen().find("ads.interstitial"), nullptr);
  key(SDLK_TAB);
  EXPECT_EQ(focused(), "ads.close");
  key(SDLK_TAB, KMOD_SHIFT);
  EXPECT_EQ(focused(), "ads.close") << "the only button that shows";
  key(SDLK_RETURN);
  EXPECT_EQ(app->screen().find("ads.interstitial"), nullptr);
  EXPECT_FALSE(shown("quit_prompt"));
}

TEST_F(AppFocusTest, TabScrollsAButtonOutOfViewBackIntoIt) {
  for (int i = 0; i < 40; ++i) key(SDLK_PAGEDOWN);
  const draw::Box* home = app->screen().find("home");
  ASSERT_EQ(home->scroll_offset, home->scroll_max);
  ASSERT_TRUE(app->screen().find("side_open_one")->clip.empty());
  key(SDLK_TAB);
  ASSERT_EQ(focused(), "side_open_one");
  const draw::Box& button = app->screen().boxes[*app->focus()];
  EXPECT_EQ(button.clip, button.rect) << "the whole button shows";
  EXPECT_NEAR(button.rect.y, 0, 0.01) << "at the top of the page, scrolled no further than needed";
}

}  // namespace
