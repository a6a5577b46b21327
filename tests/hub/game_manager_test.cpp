/*
 * Presses the buttons of two hub controllers by handler name and checks which nodes are left shown
 * and which lines were recorded. The cases of `HubCategoriesTest` run for both hub classes, and
 * flags in `hub_class` choose the expectation where the two differ; two further fixtures hold what
 * belongs to one class alone. A case usually builds its objects, runs a frame so that their start
 * code runs, presses buttons and then reads the result. Null references serve as probes: a handler
 * ends at the first one it meets, so what has changed by then and what has not shows the order of
 * its steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/hub_scene.hpp"

namespace hub_testing {
namespace {

using Lines = std::vector<std::string>;
using HubCategoriesTest = HubTest;

// The order is part of the test: it is the order in which a hub goes through its titles, and it is
// not the order in which the fields are declared. `InfertilityText` must stay last, because the
// walk test opens that category to reach every place before it.
const Lines title_group = {"WeekByWeekText",    "ParentalCareText",      "ChildBirthText",
                           "BirthControlText",  "NewBornText",           "BabyDevelopmentText",
                           "ChildHealth",       "PregnancyPlanningText", "TenTipsForWomenText",
                           "SignsSymptomsText", "PregnancyDietText",     "ExercisesText",
                           "InfertilityText"};
// Relies on `all_panels()` giving the panels in walk order, with the panel that `Symptoms_Button`
// opens at the end.
const Lines panel_group = all_panels();

TEST_P(HubCategoriesTest, EachCategoryShowsItsTitleAndPanelAloneAndHidesTheLevelPage) {
  auto& h = started_hub();
  level_page("level");
  for (const CategoryRow& row : category_rows) {
    SCOPED_TRACE(row.handler);
    // The handler of the row before has hidden the level page. Without showing it again the last
    // check of the loop would hold from the second row on, whatever the handler did.
    set_shown("level", true);
    engine.run_frame();
    call(h, row.handler);
    EXPECT_FALSE(field_shown("HomeMenu_Pannel"));
    EXPECT_TRUE(field_shown("Categories_Pannel"));
    EXPECT_EQ(shown_among(all_titles()), Lines{row.title});
    EXPECT_EQ(shown_among(all_panels()), Lines{row.panel});
    EXPECT_FALSE(shown("level"));
  }
  // Opening categories neither asks for an ad nor writes a line.
  EXPECT_TRUE(recorder.events.empty());
}

// The snapshot is taken when the first press has already hidden the level page. The page is then
// shown again, so the two snapshots are equal only if the second press hides it once more and
// leaves the rest as it was.
TEST_P(HubCategoriesTest, OpeningTheOpenCategoryAgainOnlyHidesANewLevelPage) {
  auto& h = started_hub();
  level_page("level");
  engine.run_frame();
  call(h, "ChildBirth_Button");
  const auto opened = snapshot();
  set_shown("level", true);
  engine.run_frame();
  call(h, "ChildBirth_Button");
  EXPECT_EQ(snapshot(), opened);
}

// An unset member ends the walk at its place, which shows the order of each group: the members
// before it are set, the ones after it are left as they were.
TEST_P(HubCategoriesTest, EachGroupIsWalkedInItsOwnOrder) {
  struct Walk {
    std::string handler;  // opens the category at the group's last place
    const Lines& group;
  };
  // Each handler opens the last place of its group, so every earlier member is one that the walk
  // has to hide. That makes hidden mean reached and shown mean not reached.
  const Walk walks[] = {{"Infertility_Button", title_group}, {"Symptoms_Button", panel_group}};
  for (const Walk& walk : walks) {
    for (std::size_t unset = 0; unset < walk.group.size(); ++unset) {
      SCOPED_TRACE(walk.handler + " with " + walk.group[unset] + " unset");
      // All these hubs live in one engine, so each needs an id of its own to keep its nodes apart
      // from those of the hubs before it.
      const std::string id = walk.handler + std::to_string(unset);
      auto& h = hub({walk.group[unset]}, id);
      call(h, walk.handler);
      for (std::size_t place = 0; place < walk.group.size(); ++place) {
        if (place != unset) {
          // With `ChildBirthText` unset, place 2, the members at 0 and 1 are hidden and those from
          // 3 on are still shown, as they were at the start. The unset member has no node to ask
          // about and is skipped.
          EXPECT_EQ(field_shown(walk.group[place], id), place > unset) << walk.group[place];
        }
      }
    }
  }
}

// `PregnancyPlanningText` comes before `InfertilityText` in the walk, so the handler ends among
// the titles. The panels all start shown; finding every one of them still shown proves that none
// was reached.
TEST_P(HubCategoriesTest, UnsetTitleEndsTheSwitchBeforeTheLevelPageAndThePanels) {
  auto& h = started_hub({"PregnancyPlanningText"});
  level_page("level");
  engine.run_frame();
  call(h, "Infertility_Button");
  EXPECT_TRUE(shown("level"));
  EXPECT_EQ(shown_among(all_panels()), all_panels());
  EXPECT_EQ(recorder.events, Lines{error_in("Infertility_Button",
                                            hub_class.name + ".PregnancyPlanningText is unset")});
}

TEST_P(HubCategoriesTest, HomeReturnClosesEverythingAndAsksForOneInterstitial) {
  auto& h = started_hub();
  // Opens the side menu's second panel, so that the return has something to close there, or to
  // leave alone, depending on the hub class.
  call(*engine.find_controller("side"), "Button_Two");
  call(h, "NewBorn_Button");
  level_page("level");
  engine.run_frame();
  call(h, "BackToHome_Button");
  EXPECT_TRUE(field_shown("HomeMenu_Pannel"));
  EXPECT_FALSE(field_shown("Categories_Pannel"));
  EXPECT_TRUE(shown_among(all_titles()).empty());
  EXPECT_TRUE(shown_among(all_panels()).empty());
  EXPECT_FALSE(shown("level"));
  // Closed with ButtonOne shown, or left with panel two open.
  const Lines side =
      hub_class.resets_side_menu ? Lines{"ButtonOne"} : Lines{"PannelTwo", "ButtonOne"};
  EXPECT_EQ(shown_among({"PannelOne", "PannelTwo", "ButtonOne", "ButtonTwo"}, "side"), side);

  // The recorder reports no interstitial ready at first, so the request ends after the question,
  // without a show. The info line follows either way: it does not tell whether an ad was shown.
  Lines expected = {"ads: load", "ads: ready? no"};
  if (hub_class.writes_interstitial_line) expected.push_back("info: Interstitial is ahowing");
  EXPECT_EQ(recorder.events, expected);

  // The second return starts from a screen that is already closed and still asks for an ad. Now
  // that one is ready, the show comes between the answer and the info line.
  recorder.events.clear();
  recorder.interstitial_ready = true;
  call(h, "BackToHome_Button");
  expected = {"ads: load", "ads: ready? yes", "ads: show"};
  if (hub_class.writes_interstitial_line) expected.push_back("info: Interstitial is ahowing");
  EXPECT_EQ(recorder.events, expected);
}

TEST_P(HubCategoriesTest, UnsetTitleEndsTheHomeReturnBeforeTheLevelPageThePanelsAndTheAd) {
  auto& h = started_hub({"SignsSymptomsText"});
  level_page("level");
  engine.run_frame();
  call(h, "BackToHome_Button");
  EXPECT_FALSE(field_shown("Categories_Pannel"));
  Lines bound_titles = title_group;
  // The unset field has no node, so it must leave the list before the nodes are asked for their
  // state.
  std::erase(bound_titles, "SignsSymptomsText");
  EXPECT_EQ(shown_among(bound_titles),
            (Lines{"PregnancyDietText", "ExercisesText", "InfertilityText"}))
      << "the titles after the unset one are left shown";
  EXPECT_TRUE(shown("level"));
  EXPECT_EQ(shown_among(all_panels()), all_panels());
  // The error is the only line: the handler ended before it came to the ad request.
  EXPECT_EQ(recorder.events,
            Lines{error_in("BackToHome_Button", hub_class.name + ".SignsSymptomsText is unset")});
}

TEST_P(HubCategoriesTest, StartAsksForTheBannerThenWritesItsLineAndChangesNoNode) {
  ad_manager();
  hub();
  // Taken before the first frame, in which both objects start, so the comparison at the end covers
  // everything that their start code does.
  const auto before = snapshot();
  engine.run_frame();
  EXPECT_EQ(recorder.events, (Lines{"ads: init \"\" \"\"", "ads: load",
                                    "ads: banner 320x50 at 8 margin 5 \"defaultBanner\"",
                                    "info: Bannerrrrrrrrrrrrrrrrrrrr"}));
  EXPECT_EQ(snapshot(), before);
}

TEST_P(HubCategoriesTest, WithoutAnAdManagerNoAdIsAskedForAndNoDebugLineWritten) {
  // The side menu is there so that its absence cannot end the home return early; the missing ad
  // manager is the only null reference left to meet.
  side_menu("side");
  auto& h = hub();
  engine.run_frame();
  expect_only_event_starting(error_in("start", "admob_mannager.Instance "));

  call(h, "Exercises_Button");
  level_page("level");
  engine.run_frame();
  // Drops the error from start, so that the last check sees only what the home return records.
  recorder.events.clear();
  call(h, "BackToHome_Button");
  EXPECT_TRUE(field_shown("HomeMenu_Pannel"));
  EXPECT_TRUE(shown_among(all_titles()).empty());
  EXPECT_TRUE(shown_among(all_panels()).empty());
  EXPECT_FALSE(shown("level"));
  // The ad request is the last step to fail: home, titles, panels and level page were all dealt
  // with before the null reference, so the user still gets back to a clean home screen.
  expect_only_event_starting(error_in("BackToHome_Button", "admob_mannager.Instance "));
}

// This back button does less than `BackToHome_Button`: the categories node and the title stay
// shown, and no ad is asked for. Handler names are looked up as text, so their odd spelling has to
// match the class exactly.
TEST_P(HubCategoriesTest, WeekByWeekBackFromCategoryOneOnlyShowsHomeAndHidesItsPanel) {
  auto& h = started_hub();
  call(h, "WeekByWeek_Buttn");
  call(h, "WeekByWeekBack_Buttn");
  EXPECT_TRUE(field_shown("HomeMenu_Pannel"));
  EXPECT_TRUE(field_shown("Categories_Pannel"));
  EXPECT_EQ(shown_among(all_titles()), Lines{"WeekByWeekText"});
  EXPECT_TRUE(shown_among(all_panels()).empty());
  EXPECT_TRUE(recorder.events.empty());
}

TEST_P(HubCategoriesTest, MenuButtonsChangeNothing) {
  auto& h = started_hub();
  // A category is opened first, so that a menu button which closed or switched anything would
  // change the snapshot.
  call(h, "PregDiet_Button");
  const auto before = snapshot();
  call(h, "MenuButtonONE");
  call(h, "MenuButtonTWO");
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(recorder.events.empty());
}

// Names, spelling and order must all match what the class declares, since the lists are compared
// as a whole. Renaming or moving a field or handler in either hub means changing the lists here
// too.
TEST_P(HubCategoriesTest, DeclaresItsBindings) {
  const scene::ClassInfo* cls = scene::Registry::find(hub_class.name);
  ASSERT_NE(cls, nullptr);
  Lines fields = {"HomeMenu_Pannel",        "Categories_Pannel",    "PregnancyPlanning_Pannel",
                  "TenTipsForWomen_pANNEL", "SignsSymptoms_pannel", "WeekByWeek_Pannel",
                  "PregnancyDiet_Pannel",   "PrentalCrare_Pannel",  "Exercises_Pannel",
                  "ChildBirth_Pannel",      "BirthControle_Pannel", "NewBabyBorn_Pannel",
                  "BabyDevelopment_Pannel", "ChiledHealth_Pannel",  "Infertility_Pannel"};
  Lines handlers = {"YesBtnCLicked", "NoBtnClicked", "WeekByWeekBack_Buttn"};
  for (const auto& row : category_rows) handlers.push_back(row.handler);
  handlers.insert(handlers.end(),
                  {"BackToHome_Button", "MenuButtonONE", "MenuButtonTWO", "AppExitButton"});
  Lines reads = {"admob_mannager.Instance", "SideMenuPannel.SideMenuScript"};
  // `GameManager1` has three more fields, which come after the panels and before the titles, so
  // they must be added before the titles are. Its three extra handlers come first. It does not
  // read the side menu's slot, which is the last entry of `reads` and is dropped by `pop_back`.
  if (hub_class.name == "GameManager1") {
    fields.insert(fields.end(), {"MainHomeMenu", "GuideHomeMenu", "DietHomeMenu"});
    handlers.insert(handlers.begin(), {"GuideMainButton", "DietMainButton", "BackToHomeButton"});
    reads.pop_back();
  }
  fields.insert(fields.end(),
                {"WeekByWeekText", "ParentalCareText", "ChildBirthText", "BirthControlText",
                 "NewBornText", "BabyDevelopmentText", "ChildHealth", "InfertilityText",
                 "ExercisesText", "PregnancyDietText", "SignsSymptomsText", "TenTipsForWomenText",
                 "PregnancyPlanningText", "quitPanel"});

  Lines declared;
  for (const auto& f : cls->fields) {
    declared.push_back(f.name);
    // `MainHomeMenu` is the one field that may be left unbound; all the others are expected to
    // have a node.
    EXPECT_EQ(f.binding,
              f.name == "MainHomeMenu" ? scene::Binding::optional : scene::Binding::expected)
        << f.name;
  }
  EXPECT_EQ(declared, fields);
  Lines declared_handlers;
  for (const auto& handler : cls->handlers) declared_handlers.push_back(handler.name);
  EXPECT_EQ(declared_handlers, handlers);
  EXPECT_EQ(cls->reads_slots, reads);
  EXPECT_TRUE(cls->registers_slots.empty());
}

INSTANTIATE_TEST_SUITE_P(BothHubs, HubCategoriesTest,
                         ::testing::Values(game_manager, game_manager_1),
                         [](const auto& test) { return test.param.name; });

// The side-menu reset of GameManager's home return.
class GameManagerSideMenuTest : public HubScene {};

TEST_F(GameManagerSideMenuTest, WithoutASideMenuPannelTheReturnStopsAfterHidingTheCategories) {
  ad_manager();
  // A side menu does exist, but of class `SideMenu1`, which does not fill the slot that the return
  // reads.
  side_menu("other", "SideMenu1");
  auto& h = hub();
  level_page("level");
  engine.run_frame();
  call(h, "Parental_Care_Buttn");
  // Opening the category has hidden the level page. It is shown again so that finding it shown at
  // the end proves the return did not get that far.
  set_shown("level", true);
  engine.run_frame();
  const auto other = shown_among({"PannelOne", "PannelTwo", "ButtonOne", "ButtonTwo"}, "other");
  recorder.events.clear();
  call(h, "BackToHome_Button");
  EXPECT_TRUE(field_shown("HomeMenu_Pannel"));
  EXPECT_FALSE(field_shown("Categories_Pannel"));
  EXPECT_EQ(shown_among(all_titles()), Lines{"ParentalCareText"});
  EXPECT_EQ(shown_among(all_panels()), Lines{"PrentalCrare_Pannel"});
  EXPECT_TRUE(shown("level"));
  EXPECT_EQ(shown_among({"PannelOne", "PannelTwo", "ButtonOne", "ButtonTwo"}, "other"), other)
      << "another side-menu class is not the one reset";
  expect_only_event_starting(error_in("BackToHome_Button", "SideMenuPannel.SideMenuScript "));
}

// Both menus start in the same frame and the slot holds one of them, so the later start takes the
// place of the earlier. Both have their second panel open, and only `second` goes back to
// `ButtonOne` alone.
TEST_F(GameManagerSideMenuTest, OnlyTheSideMenuPannelStartedLastIsClosed) {
  ad_manager();
  auto& first = side_menu("first");
  auto& second = side_menu("second");
  auto& h = hub();
  engine.run_frame();
  call(first, "Button_Two");
  call(second, "Button_Two");
  call(h, "BackToHome_Button");
  const Lines menu = {"PannelOne", "PannelTwo", "ButtonOne", "ButtonTwo"};
  EXPECT_EQ(shown_among(menu, "first"), (Lines{"PannelTwo", "ButtonOne"}));
  EXPECT_EQ(shown_among(menu, "second"), Lines{"ButtonOne"});
}

TEST_F(GameManagerSideMenuTest, OneNodeBoundToBothButtonsEndsHiddenAfterTheReset) {
  ad_manager();
  // Both fields name the same node, so whichever step writes last decides whether it is shown.
  // That makes the order of two steps visible in one state: start ends by showing it, the reset by
  // hiding it.
  auto& side = controller<scene::Controller>("SideMenuPannel", "side",
                                             {{"ButtonOne", "button"}, {"ButtonTwo", "button"}});
  bind_all(side, {"ButtonOne", "ButtonTwo"});
  auto& h = hub();
  engine.run_frame();
  EXPECT_TRUE(shown("button")) << "the side menu's own start shows ButtonOne last";
  call(h, "BackToHome_Button");
  EXPECT_FALSE(shown("button")) << "the reset hides ButtonTwo last";
}

TEST_F(GameManagerSideMenuTest, AGoneSideMenuFieldEndsTheResetAtItsStep) {
  ad_manager();
  auto& side = side_menu("side");
  auto& h = hub();
  engine.run_frame();
  call(side, "Button_One");
  call(h, "TenTips_Button");
  // The reset hides `PannelOne`, then meets the destroyed `PannelTwo` and ends. `ButtonOne`, which
  // a complete reset leaves shown, stays hidden, and so the open category keeps its title.
  engine.destroy(handle("side.PannelTwo"));
  recorder.events.clear();
  call(h, "BackToHome_Button");
  EXPECT_FALSE(shown("side.PannelOne"));
  EXPECT_FALSE(shown("side.ButtonOne"));
  EXPECT_EQ(shown_among(all_titles()), Lines{"TenTipsForWomenText"});
  // A destroyed node is reported in other words than a field that was never set, which reads "is
  // unset" in the cases above.
  EXPECT_EQ(recorder.events, Lines{"error: GameManager.BackToHome_Button: null reference: "
                                   "SideMenuPannel.PannelTwo refers to a destroyed object"});
}

// GameManager1's switch between its guide and diet home menus.
class GameManager1HomeMenuTest : public HubScene {
 protected:
  // Set in the constructor, because the class must be chosen before a test body builds its hub.
  GameManager1HomeMenuTest() { hub_class = game_manager_1; }
};

TEST_F(GameManager1HomeMenuTest, EachButtonSetsThePairAndTouchesNothingElse) {
  struct Case {
    Lines presses;
    Lines shown;
  };
  const Case cases[] = {
      {{"GuideMainButton"}, {"GuideHomeMenu"}},
      {{"DietMainButton"}, {"DietHomeMenu"}},
      {{"BackToHomeButton"}, {}},
      {{"GuideMainButton", "DietMainButton"}, {"DietHomeMenu"}},
      {{"DietMainButton", "GuideMainButton", "BackToHomeButton"}, {}},
  };
  auto& h = started_hub();
  // The home panel starts shown. Hiding it lets the snapshot catch a button that would wrongly
  // show it.
  set_shown("hub.HomeMenu_Pannel", false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presses.back());
    // Both menus are shown before each case, so that a case does not depend on what the one before
    // it left, and each hidden menu was hidden by its own presses.
    set_shown("hub.GuideHomeMenu", true);
    set_shown("hub.DietHomeMenu", true);
    auto expected = snapshot();
    for (const auto& press : c.presses) call(h, press);
    // The pair's actual states are copied into the expectation, so the comparison of snapshots
    // judges only the other nodes. The pair itself is checked against `c.shown` on its own.
    expected["hub.GuideHomeMenu"] = field_shown("GuideHomeMenu");
    expected["hub.DietHomeMenu"] = field_shown("DietHomeMenu");
    EXPECT_EQ(snapshot(), expected);
    EXPECT_EQ(shown_among({"GuideHomeMenu", "DietHomeMenu"}), c.shown);
  }
  EXPECT_TRUE(recorder.events.empty());
}

TEST_F(GameManager1HomeMenuTest, AnUnsetGuideMenuStopsTheDietMenuFromShowing) {
  auto& h = started_hub({"GuideHomeMenu"});
  // Nodes start shown, so the diet menu must be hidden first, or the check could not tell whether
  // the handler had shown it. The handler touches the guide menu first and ends there with a
  // single error.
  set_shown("hub.DietHomeMenu", false);
  call(h, "DietMainButton");
  EXPECT_FALSE(field_shown("DietHomeMenu"));
  EXPECT_EQ(errors().size(), 1u);
}

}  // namespace
}  // namespace hub_testing
