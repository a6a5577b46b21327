/*
 * Drives a DietManagr through the engine fixture: binds its fields to nodes, calls its handlers by
 * name, then compares the nodes left shown and the events recorded. Where a level page matters,
 * its node and then a frame come before the handler, because handlers hide the page that the
 * latest frame found. A failing handler does not throw into the test; its message arrives as an
 * "error:" event, so events are checked as well as nodes. Tables of cases feed the parameterised
 * suites.
 */
#include "diet/DietManagr.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/admob_mannager.hpp"
#include "support/engine_fixture.hpp"

namespace {

using Names = std::set<std::string>;
using Lines = std::vector<std::string>;

// A diet guide "diet" whose fields are bound to nodes "diet.FIELD", with an optional ad manager
// declared before it.
class DietTest : public testing_support::EngineFixture {
 protected:
  // Adds the controller and binds its fields, except those named in `unset`, which stay null
  // references. It also stores `diet_`, which set_all_shown and shown_fields dereference, so this
  // must be called before either.
  DietManagr& add_diet(std::initializer_list<std::string> unset = {}) {
    DietManagr& diet = controller<DietManagr>("DietManagr", "diet");
    bind_all(diet, unset);
    diet_ = &diet;
    return diet;
  }
  void add_ad_manager() { controller<admob_mannager>("admob_mannager", "ads"); }

  void set_all_shown(bool shown) {
    for (const auto& f : diet_->class_info().fields) {
      if (auto h = engine.scene().find(node_of(f.name))) engine.scene().set_shown(*h, shown);
    }
  }
  // The bound fields whose nodes are shown.
  Names shown_fields() const {
    Names out;
    for (const auto& f : diet_->class_info().fields) {
      if (engine.scene().find(node_of(f.name)) && shown(node_of(f.name))) out.insert(f.name);
    }
    return out;
  }
  // Hands over the events and leaves the recorder empty, so a later check sees only what was
  // recorded after this call.
  Lines take_events() { return std::exchange(recorder.events, {}); }

  static std::string node_of(const std::string& field) { return "diet." + field; }

  DietManagr* diet_ = nullptr;
};

// The nodes a category handler neither shows nor hides: from a fully shown screen they stay shown
// beside the category's three nodes, seven in all.
const Names untouched_by_categories{"MainHomeMenu", "GuideHomeMenu", "DietHomeMenu", "quitPanel"};

Names with(Names names, const Names& more) {
  names.insert(more.begin(), more.end());
  return names;
}

Names without(Names names, const Names& less) {
  for (const auto& n : less) names.erase(n);
  return names;
}

// Handlers pressed in order after one frame, from a screen with every node shown or hidden.
struct HandlerCase {
  std::string name;
  bool start_shown;
  std::vector<std::string> presses;
  // The exact set, not a minimum: a node shown too many fails the case as much as one missing.
  Names expected_shown;
};

void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.name; }

class DietHandlers : public DietTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(DietHandlers, LeaveExactlyTheseNodesShown) {
  const HandlerCase& c = GetParam();
  DietManagr& diet = add_diet();
  set_all_shown(c.start_shown);
  engine.run_frame();
  for (const auto& handler : c.presses) call(diet, handler);
  EXPECT_EQ(shown_fields(), c.expected_shown);
  EXPECT_EQ(recorder.with_prefix("error:"), Lines{});
}

// Written out by hand rather than read from the class, so the expected sets do not silently follow
// a change in its field list; a field added to DietManagr must be added here too.
Names all_fields() {
  return {"HomeMenu_Pannel", "Categories_Pannel", "One_Pannel", "Two_pANNEL",   "Three_pannel",
          "Four_Pannel",     "Five_Pannel",       "Sex_Pannel", "MainHomeMenu", "GuideHomeMenu",
          "DietHomeMenu",    "One_Text",          "Two_Text",   "Three_Text",   "Four_Text",
          "Five_Text",       "Sex_Text",          "quitPanel"};
}

// Makes two cases from each of seven rows, fourteen in all. Starting with nothing shown proves
// what a handler shows; starting with everything shown proves what it hides. For Two_Button the
// first ends with Categories_Pannel, Two_Text and Two_pANNEL, the second with those and the four
// untouched nodes.
std::vector<HandlerCase> category_cases() {
  struct Row {
    std::string handler, title, panel;
  };
  const std::vector<Row> rows{{"WeekByWeek_Buttn", "One_Text", "One_Pannel"},
                              {"One_Buttn", "One_Text", "One_Pannel"},
                              {"Two_Button", "Two_Text", "Two_pANNEL"},
                              {"Three_Button", "Three_Text", "Three_pannel"},
                              {"Four_Button", "Four_Text", "Four_Pannel"},
                              {"Five_Button", "Five_Text", "Five_Pannel"},
                              {"Six_Button", "Sex_Text", "Sex_Pannel"}};
  std::vector<HandlerCase> cases;
  for (const auto& r : rows) {
    const Names opened{"Categories_Pannel", r.title, r.panel};
    cases.push_back({r.handler + "_FromNothingShown", false, {r.handler}, opened});
    cases.push_back({r.handler + "_FromEverythingShown",
                     true,
                     {r.handler},
                     with(opened, untouched_by_categories)});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Categories, DietHandlers, ::testing::ValuesIn(category_cases()),
                         [](const auto& test) { return test.param.name; });

// Shows how handlers build on the state left by earlier ones. WeekByWeekBack_Buttn shows
// HomeMenu_Pannel, hides Four_Pannel and leaves the rest: after Four_Button, Categories_Pannel and
// Four_Text remain, while after Two_Button, Two_pANNEL remains beside Categories_Pannel and
// Two_Text. GuideMainButton and DietMainButton each show one menu and hide the other's, and
// BackToHomeButton hides both.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DietHandlers,
    ::testing::Values(
        HandlerCase{"SwitchingFromTwoToFour",
                    false,
                    {"Two_Button", "Four_Button"},
                    {"Categories_Pannel", "Four_Text", "Four_Pannel"}},
        HandlerCase{"WeekByWeekFromThree",
                    false,
                    {"Three_Button", "WeekByWeek_Buttn"},
                    {"Categories_Pannel", "One_Text", "One_Pannel"}},
        HandlerCase{"OneFromThree",
                    false,
                    {"Three_Button", "One_Buttn"},
                    {"Categories_Pannel", "One_Text", "One_Pannel"}},
        HandlerCase{"OpeningTheOpenCategoryAgain",
                    false,
                    {"Five_Button", "Five_Button"},
                    {"Categories_Pannel", "Five_Text", "Five_Pannel"}},
        HandlerCase{"WeekByWeekBackWithFourOpen",
                    false,
                    {"Four_Button", "WeekByWeekBack_Buttn"},
                    {"HomeMenu_Pannel", "Categories_Pannel", "Four_Text"}},
        HandlerCase{"WeekByWeekBackWithTwoOpen",
                    false,
                    {"Two_Button", "WeekByWeekBack_Buttn"},
                    {"HomeMenu_Pannel", "Categories_Pannel", "Two_Text", "Two_pANNEL"}},
        HandlerCase{"WeekByWeekBackFromEverythingShown",
                    true,
                    {"WeekByWeekBack_Buttn"},
                    without(all_fields(), {"Four_Pannel"})},
        HandlerCase{"GuideMain", false, {"GuideMainButton"}, {"GuideHomeMenu"}},
        HandlerCase{"DietMain", false, {"DietMainButton"}, {"DietHomeMenu"}},
        HandlerCase{
            "GuideThenDietMain", false, {"GuideMainButton", "DietMainButton"}, {"DietHomeMenu"}},
        HandlerCase{
            "DietThenGuideMain", false, {"DietMainButton", "GuideMainButton"}, {"GuideHomeMenu"}},
        HandlerCase{"GuideMainFromEverythingShown",
                    true,
                    {"GuideMainButton"},
                    without(all_fields(), {"DietHomeMenu"})},
        HandlerCase{"DietMainFromEverythingShown",
                    true,
                    {"DietMainButton"},
                    without(all_fields(), {"GuideHomeMenu"})},
        HandlerCase{"BackToHomeFromEverythingShown",
                    true,
                    {"BackToHomeButton"},
                    without(all_fields(), {"GuideHomeMenu", "DietHomeMenu"})},
        HandlerCase{"BackToHomeAfterDietMain", false, {"DietMainButton", "BackToHomeButton"}, {}}),
    [](const auto& test) { return test.param.name; });

// Two_Button hides HomeMenu_Pannel and One_Text before it reaches the unset Three_Text and stops.
// The later titles, the panels and the page keep the shown state they started with, so a failure
// leaves the earlier changes in place instead of undoing them.
TEST_F(DietTest, UnsetTitleEndsACategoryHandlerAtThatTitle) {
  DietManagr& diet = add_diet({"Three_Text"});
  node("page", true, "LevelPannels");
  engine.run_frame();
  call(diet, "Two_Button");
  EXPECT_EQ(shown_fields(), without(all_fields(), {"HomeMenu_Pannel", "One_Text", "Three_Text"}))
      << "the steps after the failing title did not run";
  EXPECT_TRUE(shown("page"));
  EXPECT_EQ(take_events(), (Lines{"error: DietManagr.Two_Button: null reference: "
                                  "DietManagr.Three_Text is unset"}));
}

// Which handlers close the active level page that the latest frame found.
struct LevelPageCase {
  std::string handler;
  bool hides_page;
};

void PrintTo(const LevelPageCase& c, std::ostream* os) { *os << c.handler; }

class DietLevelPage : public DietTest, public ::testing::WithParamInterface<LevelPageCase> {};

// The page must exist before the frame, since handlers act on what the frame found. The ad manager
// is there for BackToMenu_Button, which would otherwise record an error and fail the last check.
TEST_P(DietLevelPage, FoundByTheFrame) {
  add_ad_manager();
  DietManagr& diet = add_diet();
  node("page", true, "LevelPannels");
  engine.run_frame();
  call(diet, GetParam().handler);
  EXPECT_EQ(shown("page"), !GetParam().hides_page);
  EXPECT_EQ(recorder.with_prefix("error:"), Lines{});
}

// The seven handlers that open a category and the one that returns to the menu hide the page;
// WeekByWeekBack_Buttn and the guide, diet and home handlers leave it shown.
INSTANTIATE_TEST_SUITE_P(
    Handlers, DietLevelPage,
    ::testing::Values(LevelPageCase{"WeekByWeek_Buttn", true}, LevelPageCase{"One_Buttn", true},
                      LevelPageCase{"Two_Button", true}, LevelPageCase{"Three_Button", true},
                      LevelPageCase{"Four_Button", true}, LevelPageCase{"Five_Button", true},
                      LevelPageCase{"Six_Button", true}, LevelPageCase{"BackToMenu_Button", true},
                      LevelPageCase{"WeekByWeekBack_Buttn", false},
                      LevelPageCase{"GuideMainButton", false},
                      LevelPageCase{"DietMainButton", false},
                      LevelPageCase{"BackToHomeButton", false}),
    [](const auto& test) { return test.param.handler; });

TEST_F(DietTest, HandlersCloseOnlyThePageTheLatestFrameFound) {
  DietManagr& diet = add_diet();
  node("page", false, "LevelPannels");
  engine.run_frame();
  // Shown only after the frame, so Two_Button has no page to hide; the second frame finds it, and
  // Three_Button then hides it.
  engine.scene().set_shown(handle("page"), true);
  call(diet, "Two_Button");
  EXPECT_TRUE(shown("page")) << "the frame before found none";
  engine.run_frame();
  call(diet, "Three_Button");
  EXPECT_FALSE(shown("page"));
  EXPECT_EQ(recorder.with_prefix("error:"), Lines{});
}

TEST_F(DietTest, PageGoneSinceTheFrameIsSkippedWithoutFailure) {
  DietManagr& diet = add_diet();
  node("page", true, "LevelPannels");
  engine.run_frame();
  // Destroyed between the frame and the handler: what the frame found is now a dead node, and the
  // handler must pass over it and still open its category.
  engine.destroy(handle("page"));
  call(diet, "Six_Button");
  EXPECT_EQ(shown_fields(),
            with({"Categories_Pannel", "Sex_Text", "Sex_Pannel"}, untouched_by_categories));
  EXPECT_EQ(recorder.with_prefix("error:"), Lines{});
}

TEST_F(DietTest, BackKeyShowsThePromptInEveryFrameAndNeverHidesIt) {
  add_diet();
  set_all_shown(false);
  engine.run_frame();
  EXPECT_EQ(shown_fields(), Names{}) << "frames without the back key change nothing";
  back_key();
  EXPECT_EQ(shown_fields(), Names{"quitPanel"});
  back_key();
  engine.run_frame();
  EXPECT_EQ(shown_fields(), Names{"quitPanel"});
  EXPECT_FALSE(engine.exit_code()) << "the back key never quits by itself";
  EXPECT_EQ(recorder.events, Lines{});
}

TEST_F(DietTest, UnsetPromptFailsOnlyOnTheBackKeyAfterThePageWasFound) {
  DietManagr& diet = add_diet({"quitPanel"});
  node("page", true, "LevelPannels");
  engine.run_frame();
  EXPECT_EQ(recorder.events, Lines{});
  engine.destroy(handle("page"));
  node("second page", true, "LevelPannels");
  // The second page appears after the first frame, so only the frame run by this key press can
  // have found it. That frame fails at the unset prompt, yet Four_Button later hides the page,
  // which proves that the page search comes before the prompt.
  back_key();
  EXPECT_EQ(take_events(),
            (Lines{"error: DietManagr.frame: null reference: DietManagr.quitPanel is unset"}));
  call(diet, "Four_Button");
  EXPECT_FALSE(shown("second page")) << "the failing frame had already refreshed the page";
}

// `BackToMenu_Button` pressed with category 3 open, by the bridge's answers.
struct ReturnCase {
  std::string name;
  bool interstitial_ready;
  std::multiset<std::string> bridge_fails;
  int presses;
  Lines events;
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class DietReturnToMenu : public DietTest, public ::testing::WithParamInterface<ReturnCase> {};

// Returning hides Categories_Pannel and the titles and panels, and shows HomeMenu_Pannel again;
// the other four are those the category handlers do not touch.
const Names after_return = {"HomeMenu_Pannel", "MainHomeMenu", "GuideHomeMenu", "DietHomeMenu",
                            "quitPanel"};

TEST_P(DietReturnToMenu, ClosesTheCategoryThenRequestsAnInterstitial) {
  const ReturnCase& c = GetParam();
  add_ad_manager();
  DietManagr& diet = add_diet();
  engine.run_frame();
  call(diet, "Three_Button");
  // Drops whatever the setup recorded. The bridge's answers are set only afterwards, so the setup
  // cannot use up a failure meant for BackToMenu_Button.
  take_events();
  recorder.interstitial_ready = c.interstitial_ready;
  recorder.fail_next = c.bridge_fails;
  for (int i = 0; i < c.presses; ++i) call(diet, "BackToMenu_Button");
  // The same set is expected when load or show fails, so the nodes must be switched before the ad
  // request.
  EXPECT_EQ(shown_fields(), after_return);
  EXPECT_EQ(take_events(), c.events);
}

// Each press loads, asks whether one is ready, shows it if so, then logs. The log line comes with
// or without a ready interstitial, while a bridge failure ends the handler at that call: when load
// fails, neither the question nor the log line follows. Two presses with none ready give the same
// three events twice.
INSTANTIATE_TEST_SUITE_P(
    Bridge, DietReturnToMenu,
    ::testing::Values(
        ReturnCase{"NoneReady",
                   false,
                   {},
                   1,
                   {"ads: load", "ads: ready? no", "info: Interstitial is ahowing"}},
        ReturnCase{"Ready",
                   true,
                   {},
                   1,
                   {"ads: load", "ads: ready? yes", "ads: show", "info: Interstitial is ahowing"}},
        ReturnCase{"TwiceNoneReady",
                   false,
                   {},
                   2,
                   {"ads: load", "ads: ready? no", "info: Interstitial is ahowing", "ads: load",
                    "ads: ready? no", "info: Interstitial is ahowing"}},
        ReturnCase{"LoadFails",
                   true,
                   {"load"},
                   1,
                   {"ads: load", "error: DietManagr.BackToMenu_Button: ad bridge failure in load"}},
        ReturnCase{"ShowFails",
                   true,
                   {"show"},
                   1,
                   {"ads: load", "ads: ready? yes", "ads: show",
                    "error: DietManagr.BackToMenu_Button: ad bridge failure in show"}}),
    [](const auto& test) { return test.param.name; });

TEST_F(DietTest, ReturnWithoutAnAdManagerHidesEverythingThenFailsBeforeTheLogLine) {
  DietManagr& diet = add_diet();
  node("page", true, "LevelPannels");
  engine.run_frame();
  call(diet, "Three_Button");
  // Three_Button has already hidden the first page, so a second one and another frame are needed
  // to check that BackToMenu_Button hides a page itself.
  node("other page", true, "LevelPannels");
  engine.run_frame();
  call(diet, "BackToMenu_Button");
  EXPECT_EQ(shown_fields(), after_return);
  EXPECT_FALSE(shown("other page"));
  // "is unset", or "refers to a destroyed object" once an earlier engine had an ad manager.
  const Lines events = take_events();
  ASSERT_EQ(events.size(), 1u) << "no ad request and no log line";
  EXPECT_TRUE(events[0].starts_with(
      "error: DietManagr.BackToMenu_Button: null reference: admob_mannager.Instance "))
      << events[0];
}

TEST_F(DietTest, DeclaresItsSceneBindings) {
  const scene::ClassInfo& cls = add_diet().class_info();
  // Vectors rather than sets, so the declaration order is pinned as well as the spelling.
  std::vector<std::string> expected_fields;
  std::vector<std::string> optional_fields;
  for (const auto& f : cls.fields) {
    expected_fields.push_back(f.name);
    if (f.binding == scene::Binding::optional) optional_fields.push_back(f.name);
  }
  EXPECT_EQ(expected_fields,
            (std::vector<std::string>{"HomeMenu_Pannel", "Categories_Pannel", "One_Pannel",
                                      "Two_pANNEL", "Three_pannel", "Four_Pannel", "Five_Pannel",
                                      "Sex_Pannel", "MainHomeMenu", "GuideHomeMenu", "DietHomeMenu",
                                      "One_Text", "Two_Text", "Three_Text", "Four_Text",
                                      "Five_Text", "Sex_Text", "quitPanel"}));
  EXPECT_EQ(optional_fields, std::vector<std::string>{"MainHomeMenu"});
  EXPECT_EQ(cls.reads_slots, std::vector<std::string>{"admob_mannager.Instance"});
  EXPECT_EQ(cls.registers_slots, std::vector<std::string>{});
}

}  // namespace
