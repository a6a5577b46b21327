// The window runs the frames that a running time asks for, without any event: the contraction
// timer's count goes on while the reader only watches it, and asks for nothing while hidden.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "scene/details_store.hpp"
#include "tests/window/app_fixture.hpp"

namespace {

TEST(AppTimer, AContractionUnderWayCountsUpWithoutAnEvent) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  scene::FixedClock clock{
      scene::Date{std::chrono::year{2027}, std::chrono::month{7}, std::chrono::day{20}}};
  scene::ReaderTools tools;
  tools.contraction_started = clock.now();
  scene::MemoryStore store(std::nullopt, "", {}, tools);
  std::int64_t now = 5000;
  std::ostringstream out;
  window::AppOptions options;
  options.scene = GUIDE_SOURCE_DIR "/content/guide.yaml";
  options.renderer = window::RendererKind::software;
  options.clock = &clock;
  options.store = &store;
  window::App app(options, out, [&] { return now; });
  ASSERT_EQ(app.start(), std::nullopt);
  // The new window's own events first.
  while (SDL_PollEvent(nullptr)) ASSERT_EQ(app.step(), std::nullopt);
  const scene::NodeHandle state = *app.engine().scene().find("timer_state");
  EXPECT_EQ(app.frame_deadline(), std::nullopt) << "nothing to count on the start screen";
  app.engine().scene().set_shown(*app.engine().scene().find("timer_page"), true);
  EXPECT_EQ(app.frame_due(), std::nullopt);
  EXPECT_EQ(app.frame_deadline(), 6000) << "a second after the frame that showed the timer";
  ASSERT_NE(app.engine().scene().set_text_of(state), nullptr);
  const std::string before = *app.engine().scene().set_text_of(state);

  clock.move_on(std::chrono::seconds{7});
  now = 6000;
  EXPECT_EQ(app.step(), std::nullopt);
  EXPECT_NE(*app.engine().scene().set_text_of(state), before);
  EXPECT_NE(app.engine().scene().set_text_of(state)->find("7"), std::string::npos)
      << *app.engine().scene().set_text_of(state);
  EXPECT_EQ(app.frame_deadline(), 7000);
}

}  // namespace
