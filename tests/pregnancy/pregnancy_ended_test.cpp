// A pregnancy that has ended, on the bundled guide with a fake clock and an in-memory store: the
// quiet page from the start screen and the about page, keeping the details as ended or forgetting
// them, the start screen that stops counting, a new due date that counts afresh, a choice that
// the device could not keep, and no ad on the way; then the same on the headless player, with the
// file and the pacing of full-screen ads.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "player/commands.hpp"
#include "scenefile/scene_load.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

scene::Date day(int y, unsigned m, unsigned d) {
  return scene::Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

const std::string guide_scene = GUIDE_SOURCE_DIR "/content/guide.yaml";
// Week 18 of a first pregnancy.
const scene::Date today = day(2027, 3, 5);
const scene::Details counted{day(2027, 8, 4), true};
const scene::Details ended{day(2027, 8, 4), true, std::nullopt, true};

scene::ReaderTools some_tools() {
  scene::ReaderTools tools;
  tools.numbers.unit = "020 7946 0000";
  tools.ticked = {"bag_her_notes"};
  return tools;
}

class PregnancyEndedTest : public testing_support::EngineFixture {
 protected:
  void launch(std::optional<scene::Details> details) {
    store = scene::MemoryStore(details, "", {}, some_tools());
    engine.set_clock(clock);
    engine.set_store(store);
    scenefile::load_scene(guide_scene, engine);
    engine.run_frame();
    recorder.events.clear();
  }
  void tap(const std::string& id) {
    ASSERT_TRUE(visible(id)) << id << " is not there to tap";
    engine.click(handle(id));
    engine.run_frame();
  }
  bool visible(const std::string& id) const {
    return engine.scene().shown_in_hierarchy(handle(id));
  }
  std::string text(const std::string& id) const {
    const std::string* set = engine.scene().set_text_of(handle(id));
    return set ? *set : "";
  }
  // What the start screen, the week index and the appointments page count.
  void expect_not_counted() const {
    EXPECT_TRUE(visible("pregnancy_ended_card"));
    EXPECT_FALSE(engine.scene().shown(handle("pregnancy_summary")));
    EXPECT_FALSE(engine.scene().shown(handle("pregnancy_no_details")));
    EXPECT_EQ(text("week_index_today"),
              "The guide has stopped counting your weeks, so no week is marked.");
    EXPECT_EQ(text("week_button_17"), "") << "no week marked";
    EXPECT_TRUE(text("appointments_lead").starts_with("The guide no longer shows appointments"));
    EXPECT_FALSE(engine.scene().shown(handle("appointment_1")));
  }

  scene::FixedClock clock{today};
  scene::MemoryStore store;
};

TEST_F(PregnancyEndedTest, KeepingTheDetailsStopsTheCountAndKeepsTheTools) {
  launch(counted);
  EXPECT_EQ(text("week_button_17"), "• 18");
  tap("pregnancy_ended_link");
  EXPECT_TRUE(visible("ended_page"));
  EXPECT_FALSE(visible("ended_problem"));
  tap("ended_keep_button");
  EXPECT_EQ(store.details(), ended);
  EXPECT_EQ(store.tools(), some_tools());
  EXPECT_FALSE(visible("ended_page"));
  EXPECT_TRUE(visible("pregnancy_loss_page"));
  EXPECT_TRUE(visible("pregnancy_loss_back_button"));
  tap("pregnancy_loss_back_button");
  expect_not_counted();
  // Months on, and past the due date, it still counts nothing and asks nothing.
  clock.set(day(2027, 10, 20));
  engine.run_frame();
  expect_not_counted();
  EXPECT_EQ(recorder.with_prefix("ads:"),
            (std::vector<std::string>{"ads: quiet on", "ads: quiet off"}));
  EXPECT_EQ(recorder.with_prefix("error:"), std::vector<std::string>{});
}

TEST_F(PregnancyEndedTest, ANewDueDateCountsAfreshAndItsUndoEndsThePregnancyAgain) {
  launch(ended);
  expect_not_counted();
  EXPECT_FALSE(visible("side_ended_link"));
  tap("pregnancy_ended_new_date_button");
  // The picker offers a date from today, not the ended pregnancy's.
  tap("picker_save_button");
  ASSERT_TRUE(store.details());
  EXPECT_FALSE(store.details()->ended);
  EXPECT_EQ(store.details()->due_date, day(2027, 7, 23));
  EXPECT_TRUE(visible("pregnancy_summary"));
  EXPECT_FALSE(visible("pregnancy_ended_card"));
  EXPECT_EQ(text("pregnancy_weeks"), "You are 20 weeks and 0 days pregnant");
  tap("pregnancy_undo_button");
  EXPECT_EQ(store.details(), ended);
  expect_not_counted();
}

TEST_F(PregnancyEndedTest, ForgettingFromTheAboutPageRemovesEverything) {
  launch(counted);
  tap("main_about_button");
  tap("side_ended_link");
  tap("ended_forget_button");
  EXPECT_FALSE(store.details());
  EXPECT_EQ(store.tools(), scene::ReaderTools{});
  EXPECT_TRUE(visible("pregnancy_loss_page"));
  tap("pregnancy_loss_back_button");
  EXPECT_TRUE(visible("side_menu_page"));
  EXPECT_FALSE(visible("side_ended_link"));
  EXPECT_FALSE(visible("side_forget_button"));
  EXPECT_EQ(recorder.with_prefix("ads:"),
            (std::vector<std::string>{"ads: quiet on", "ads: quiet off"}));
}

// A device that keeps nothing: the choice holds for the run, the page says so and stays, and the
// support page is a tap away on it.
TEST_F(PregnancyEndedTest, AChoiceTheDeviceCouldNotKeepIsSaidAndThePageStays) {
  launch(counted);
  store.accepts_saves = false;
  tap("pregnancy_ended_link");
  tap("ended_keep_button");
  EXPECT_EQ(store.details(), ended) << "held for the run";
  EXPECT_TRUE(visible("ended_page"));
  EXPECT_TRUE(visible("ended_problem"));
  EXPECT_TRUE(text("ended_problem_text").starts_with("Your choice could not be saved"));
  tap("ended_problem_close_button");
  EXPECT_FALSE(visible("ended_problem"));
  EXPECT_TRUE(visible("ended_page"));
  tap("ended_keep_button");
  EXPECT_TRUE(visible("ended_problem")) << "said again at the next try";
  tap("ended_support_button");
  EXPECT_TRUE(visible("pregnancy_loss_page"));
  tap("pregnancy_loss_back_button");
  expect_not_counted();
}

// The ways to the page: where a pregnancy is counted, and nowhere else.
struct WaysInCase {
  const char* name;
  std::optional<scene::Details> details;
  bool ways_in;
};

class TheWaysIn : public PregnancyEndedTest, public ::testing::WithParamInterface<WaysInCase> {};

TEST_P(TheWaysIn, ShowWhileAPregnancyIsCounted) {
  launch(GetParam().details);
  EXPECT_EQ(visible("pregnancy_ended_link"), GetParam().ways_in);
  tap("main_about_button");
  EXPECT_EQ(visible("side_ended_link"), GetParam().ways_in);
}

INSTANTIATE_TEST_SUITE_P(
    Details, TheWaysIn,
    ::testing::Values(WaysInCase{"NoDueDate", std::nullopt, false},
                      WaysInCase{"Counted", counted, true}, WaysInCase{"Ended", ended, false},
                      WaysInCase{"Past42Weeks", scene::Details{day(2027, 1, 1), true}, true}),
    [](const auto& test) { return std::string(test.param.name); });

// The headless player: the file carried over from version 2 and read back, and no full-screen ad
// at the first return to a menu after the path, whichever way the support page was reached.
class PregnancyEndedPlay : public ::testing::Test {
 protected:
  // The `ads:` lines of the quiet page and of the shows asked for.
  std::vector<std::string> play(const std::string& script) {
    std::istringstream in("ads ready yes\n" + script);
    std::ostringstream out, err;
    const player::ReaderOptions reader{today, dir.path().string()};
    EXPECT_EQ(player::play(guide_scene, std::nullopt, in, out, err, reader), 0) << err.str();
    std::vector<std::string> lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) {
      if (line.starts_with("ads: quiet") || line.starts_with("ads: held") || line == "ads: show") {
        lines.push_back(line);
      }
    }
    return lines;
  }
  std::string file() const {
    std::ifstream in(dir.path() / "details");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testing_support::TempDir dir;
};

// A topic of the pregnancy guide opened and left: a return to its menu, which asks for an ad.
const std::string topic_and_back =
    "click main_guide_button\nframe\nclick ten_tips_button\nframe\nclick home_button\nframe\n";

TEST_F(PregnancyEndedPlay, KeptOverAVersion2FileWithNoAdAtTheReturnAfter) {
  dir.write("details",
            "version: 2\ndue_date: 2027-08-04\nfirst_baby: true\n"
            "unit_phone: 020 7946 0000\n");
  // Every page of the guide has its help box, which holds the next return too; a script's
  // reader sees it whole.
  EXPECT_EQ(play("click pregnancy_ended_link\nframe\nclick ended_keep_button\nframe\n"
                 "click pregnancy_loss_back_button\nframe\n" +
                 topic_and_back + "click ten_tips_button\nframe\nclick home_button\nframe\n"),
            (std::vector<std::string>{"ads: quiet on", "ads: quiet off", "ads: held quiet",
                                      "ads: held help"}));
  EXPECT_EQ(file(),
            "# Your details for the pregnancy and baby guide. They stay on this device.\n"
            "version: 3\ndue_date: 2027-08-04\nfirst_baby: true\npregnancy_ended: true\n"
            "unit_phone: 020 7946 0000\n");
  EXPECT_EQ(play("expect shown pregnancy_ended_card\nexpect hidden pregnancy_summary\n"),
            std::vector<std::string>{});
}

TEST_F(PregnancyEndedPlay, TheSupportPageFromTheGuidesListHoldsTheReturnAfterItToo) {
  EXPECT_EQ(play("click main_guide_button\nframe\nclick pregnancy_loss_button\nframe\n"
                 "click pregnancy_loss_back_button\nframe\nclick ten_tips_button\nframe\n"
                 "click home_button\nframe\n"),
            (std::vector<std::string>{"ads: quiet on", "ads: quiet off", "ads: held quiet"}));
}

}  // namespace
