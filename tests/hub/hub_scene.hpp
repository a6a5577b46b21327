// A scene for the category hub tests: an ad manager, a `SideMenuPannel` and a hub whose
// references are each bound to a node of their own, "hub.FIELD", all shown at first.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ads/admob_mannager.hpp"
#include "steps/category_screen.hpp"
#include "support/engine_fixture.hpp"

namespace hub_testing {

struct CategoryRow {
  std::string handler;
  std::string title;
  std::string panel;
};

// In category order.
inline const std::vector<CategoryRow> category_rows = {
    {"WeekByWeek_Buttn", "WeekByWeekText", "WeekByWeek_Pannel"},
    {"Parental_Care_Buttn", "ParentalCareText", "PrentalCrare_Pannel"},
    {"ChildBirth_Button", "ChildBirthText", "ChildBirth_Pannel"},
    {"BirthControll_Button", "BirthControlText", "BirthControle_Pannel"},
    {"NewBorn_Button", "NewBornText", "NewBabyBorn_Pannel"},
    {"BabyDvelopment_Button", "BabyDevelopmentText", "BabyDevelopment_Pannel"},
    {"ChildHealth_Button", "ChildHealth", "ChiledHealth_Pannel"},
    {"Infertility_Button", "InfertilityText", "Infertility_Pannel"},
    {"Exercises_Button", "ExercisesText", "Exercises_Pannel"},
    {"PregDiet_Button", "PregnancyDietText", "PregnancyDiet_Pannel"},
    {"PregPlanning_Button", "PregnancyPlanningText", "PregnancyPlanning_Pannel"},
    {"TenTips_Button", "TenTipsForWomenText", "TenTipsForWomen_pANNEL"},
    {"Symptoms_Button", "SignsSymptomsText", "SignsSymptoms_pannel"},
};

inline std::vector<std::string> all_titles() {
  std::vector<std::string> out;
  for (const auto& row : category_rows) out.push_back(row.title);
  return out;
}

inline std::vector<std::string> all_panels() {
  std::vector<std::string> out;
  for (const auto& row : category_rows) out.push_back(row.panel);
  return out;
}

struct HubClass {
  std::string name;
  // GameManager closes the registered SideMenuPannel on its home return.
  bool resets_side_menu;
  // GameManager1 writes a debug line after the interstitial request.
  bool writes_interstitial_line;
};

inline void PrintTo(const HubClass& c, std::ostream* os) { *os << c.name; }

inline const HubClass game_manager{"GameManager", true, false};
inline const HubClass game_manager_1{"GameManager1", false, true};

class HubScene : public testing_support::EngineFixture {
 protected:
  void ad_manager() { controller<admob_mannager>("admob_mannager", "ads"); }
  scene::Controller& side_menu(const std::string& id, const std::string& cls = "SideMenuPannel") {
    auto& c = controller<scene::Controller>(cls, id);
    bind_all(c);
    return c;
  }
  scene::Controller& hub(std::initializer_list<std::string> unset = {},
                         const std::string& id = "hub") {
    auto& c = controller<scene::Controller>(hub_class.name, id);
    bind_all(c, unset);
    return c;
  }
  // Ad manager, side menu "side" and hub, started, with the start's events dropped.
  scene::Controller& started_hub(std::initializer_list<std::string> unset = {}) {
    ad_manager();
    side_menu("side");
    auto& h = hub(unset);
    engine.run_frame();
    recorder.events.clear();
    return h;
  }
  // A shown page tagged as a level page, found by the next frame hook.
  void level_page(const std::string& id) { node(id, true, steps::level_page_tag); }

  bool field_shown(const std::string& field, const std::string& id = "hub") const {
    return shown(id + "." + field);
  }
  // The fields among `fields` whose nodes are shown.
  std::vector<std::string> shown_among(const std::vector<std::string>& fields,
                                       const std::string& id = "hub") const {
    std::vector<std::string> out;
    for (const auto& f : fields) {
      if (field_shown(f, id)) out.push_back(f);
    }
    return out;
  }
  void set_shown(const std::string& id, bool shown) { engine.scene().set_shown(handle(id), shown); }
  // Every node's own shown state, by id.
  std::map<std::string, bool> snapshot() const {
    std::map<std::string, bool> out;
    engine.scene().visit(
        [&](scene::NodeHandle n) { out[engine.scene().id(n)] = engine.scene().shown(n); });
    return out;
  }
  std::string error_in(const std::string& operation, const std::string& what) const {
    return "error: " + hub_class.name + "." + operation + ": null reference: " + what;
  }
  std::vector<std::string> errors() const { return recorder.with_prefix("error:"); }
  // A static slot fails as unset or as gone, depending on whether an earlier test in the same
  // process wrote it: match the line up to the slot's name.
  void expect_only_event_starting(const std::string& prefix) const {
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_TRUE(recorder.events[0].starts_with(prefix)) << recorder.events[0];
  }

  HubClass hub_class = game_manager;
};

// The tests that both hub classes pass alike.
class HubTest : public HubScene, public ::testing::WithParamInterface<HubClass> {
 protected:
  HubTest() { hub_class = GetParam(); }
};

}  // namespace hub_testing
