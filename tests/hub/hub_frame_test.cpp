/*
 * Runs both hub classes through whole frames to pin down what happens between a handler call and
 * the next frame. started_hub() runs the start frame first, so each test begins with an empty
 * event list. Handlers are then called by name, and engine.run_frame() lets the hub look for a
 * level page or lets a requested quit finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "hub/hub_scene.hpp"

namespace hub_testing {
namespace {

using Lines = std::vector<std::string>;
using HubFrameTest = HubTest;

TEST_P(HubFrameTest, TheLevelPageIsFoundAnewInEveryFrame) {
  auto& h = started_hub();
  // Both pages are made after the start frame, so one more frame must run before a handler can
  // hide either. That frame finds "first"; once it is hidden, the next frame finds "second".
  level_page("first");
  level_page("second");
  engine.run_frame();
  call(h, "ChildHealth_Button");
  EXPECT_FALSE(shown("first"));
  EXPECT_TRUE(shown("second"));
  engine.run_frame();
  call(h, "BackToHome_Button");
  EXPECT_FALSE(shown("second"));

  level_page("gone");
  engine.run_frame();
  // The page goes after the hub has found it, so the next handler meets a page that no longer
  // exists.
  engine.destroy(handle("gone"));
  call(h, "ChildHealth_Button");
  engine.run_frame();
  call(h, "BackToHome_Button");
  EXPECT_TRUE(errors().empty()) << "a missing or gone level page is skipped";
}

TEST_P(HubFrameTest, BackKeyShowsThePromptAndNeverQuits) {
  started_hub();
  // Bound nodes begin shown, so without this the check after the first back key would prove
  // nothing.
  set_shown("hub.quitPanel", false);
  engine.run_frame();
  EXPECT_FALSE(field_shown("quitPanel")) << "only the back key shows it";
  back_key();
  EXPECT_TRUE(field_shown("quitPanel"));
  // A second press must leave the prompt up, which rules out a toggle.
  back_key();
  engine.run_frame();
  EXPECT_TRUE(field_shown("quitPanel"));
  EXPECT_FALSE(engine.exit_code());
  EXPECT_TRUE(recorder.events.empty());
}

TEST_P(HubFrameTest, AnUnsetPromptFailsOnlyOnTheBackKey) {
  started_hub({"quitPanel"});
  engine.run_frame();
  EXPECT_TRUE(errors().empty());
  back_key();
  EXPECT_EQ(errors(), Lines{error_in("frame", hub_class.name + ".quitPanel is unset")});
}

TEST_P(HubFrameTest, NoCancelsAQuitInProgressThenHidesThePrompt) {
  auto& h = started_hub();
  call(h, "YesBtnCLicked");
  call(h, "NoBtnClicked");
  EXPECT_FALSE(field_shown("quitPanel"));
  engine.run_frame();
  EXPECT_FALSE(engine.exit_code());

  set_shown("hub.quitPanel", true);
  call(h, "NoBtnClicked");
  EXPECT_FALSE(field_shown("quitPanel")) << "with no quit in progress all the same";
  EXPECT_TRUE(recorder.events.empty());
}

TEST_P(HubFrameTest, NoCancelsTheQuitEvenWithAnUnsetPrompt) {
  auto& h = started_hub({"quitPanel"});
  call(h, "YesBtnCLicked");
  call(h, "NoBtnClicked");
  engine.run_frame();
  EXPECT_FALSE(engine.exit_code());
  // The error is reported although the quit is gone, so the cancel comes before the prompt is
  // touched.
  EXPECT_EQ(errors(), Lines{error_in("NoBtnClicked", hub_class.name + ".quitPanel is unset")});
}

INSTANTIATE_TEST_SUITE_P(BothHubs, HubFrameTest, ::testing::Values(game_manager, game_manager_1),
                         [](const auto& test) { return test.param.name; });

class HubQuitTest : public HubScene,
                    public ::testing::WithParamInterface<std::tuple<HubClass, std::string>> {
 protected:
  // hub() creates the controller by this name, so it must be set before the test body runs.
  HubQuitTest() { hub_class = std::get<0>(GetParam()); }
};

TEST_P(HubQuitTest, QuitsAtTheEndOfTheNextFrameAndLeavesThePromptShown) {
  auto& h = started_hub();
  back_key();
  call(h, std::get<1>(GetParam()));
  EXPECT_FALSE(engine.exit_code()) << "not before the frame ends";
  engine.run_frame();
  EXPECT_EQ(engine.exit_code(), 0);
  EXPECT_TRUE(field_shown("quitPanel"));
}

INSTANTIATE_TEST_SUITE_P(BothHubs, HubQuitTest,
                         ::testing::Combine(::testing::Values(game_manager, game_manager_1),
                                            ::testing::Values("YesBtnCLicked", "AppExitButton")),
                         [](const auto& test) {
                           return std::get<0>(test.param).name + "_" + std::get<1>(test.param);
                         });

}  // namespace
}  // namespace hub_testing
