// The window paces interstitials by what the reader had in front of them: a help box counts once
// it has been scrolled into view, a call once tapped, and either holds the show at the next
// return, leaving the loaded ad for a calmer one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/window/app_fixture.hpp"
#include "window/scrolling.hpp"

namespace {

class AppPacing : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    window::AppOptions options;
    options.scene = GUIDE_SOURCE_DIR "/tests/window/data/pacing.yaml";
    options.renderer = window::RendererKind::software;
    app = std::make_unique<window::App>(options, out, [this] { return now; });
    ASSERT_EQ(app->start(), std::nullopt);
    // Past the first minutes of use, with the first interstitial loaded.
    now += 10 * 60'000;
    app->ads_due();
  }

  void open_topic() {
    app->engine().scene().set_shown(*app->engine().scene().find("topic"), true);
    app->ads_due();
  }
  void page(SDL_Keycode key_code, int times) {
    for (int i = 0; i < times; ++i) key(key_code);
  }
  // Taps the topic's return, back at the top of the page, and gives the show's line.
  std::string leave_topic() {
    page(SDLK_PAGEUP, 10);
    out.str("");
    tap("topic_return");
    std::string line = out.str();
    if (app->ads().preview().interstitial) tap("ads.close");
    // A new ad, loaded while the reader is elsewhere.
    app->engine().scene().set_shown(*app->engine().scene().find("topic"), false);
    app->ads().load();
    now += 1000;
    app->ads_due();
    return line.substr(line.rfind("ads: "));
  }
};

struct OnTheTopic {
  const char* name;
  std::function<void()> reader;
  const char* line;
};

}  // namespace

// Each reader opens the topic, does their row's part and leaves by its return; the next visit,
// read from the top only, is calm and shows the ad that the held return kept.
TEST_F(AppPacing, WhatTheReaderHadInFrontOfThemBeforeTheReturn) {
  const OnTheTopic rows[] = {
      {"ReadTheTopOnly", [] {}, "ads: show\n"},
      {"ScrolledToTheHelpBox", [this] { page(SDLK_PAGEDOWN, 10); }, "ads: held help\n"},
      {"ScrolledToJustAboveIt",
       [this] {
         // The wheel's steps as long as the next leaves the help box below the view.
         auto still_below = [this] {
           const draw::Box* help = app->screen().find("topic_help");
           const draw::Box* view = app->screen().find("topic");
           return help && view && help->rect.y - window::scroll_step >= view->clip.y + view->clip.h;
         };
         ASSERT_TRUE(still_below());
         while (still_below()) {
           auto [x, y] = centre("topic_text");
           wheel(-1, x, y);
         }
         EXPECT_GT(app->screen().find("topic")->scroll_offset, 0);
       },
       "ads: show\n"},
      {"TappedCall",
       [this] {
         page(SDLK_PAGEDOWN, 10);
         tap("topic_help_call");
       },
       "ads: held call\n"},
  };
  for (const OnTheTopic& row : rows) {
    SCOPED_TRACE(row.name);
    now += 10 * 60'000;
    open_topic();
    row.reader();
    EXPECT_EQ(leave_topic(), row.line);
    if (std::string(row.line) == "ads: show\n") continue;
    now += 10 * 60'000;
    open_topic();
    EXPECT_EQ(leave_topic(), "ads: show\n") << "the next, calmer return";
  }
}
