// Queries a parent would type into the bundled guide, and the page that must come first: spelling
// variants, everyday words for the guide's words, and weeks by number. Each query is typed as in
// the field, so that the unfinished last word also finds the words it begins.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "scenefile/scene_load.hpp"
#include "search/scene_search.hpp"
#include "support/engine_fixture.hpp"

namespace {

class GuideQueries : public testing_support::EngineFixture {
 protected:
  GuideQueries() {
    desc_ = scenefile::load_scene(GUIDE_SOURCE_DIR "/content/guide.yaml", engine);
    for (const auto& n : desc_.nodes) looks_[n.id] = n.look.get();
    engine.run_frame();
    search::LookOf look_of = [this](scene::NodeHandle n) {
      return looks_.at(engine.scene().id(n));
    };
    found_.emplace(engine, look_of, search::budget_for(engine));
  }
  std::string first(const std::string& query) const {
    std::vector<search::Result> r = found_->index().find(query).results;
    return r.empty() ? "(nothing)" : found_->index().pages()[r[0].page].id;
  }

  scenefile::SceneDesc desc_;
  std::unordered_map<std::string, const look::Look*> looks_;
  std::optional<search::SceneSearch> found_;
};

TEST_F(GuideQueries, TheRightPageComesFirst) {
  struct Case {
    const char* query;
    const char* page;
  };
  const std::vector<Case> cases = {
      // Spelling: hyphen, space, joined, case, a dash for the hyphen, slips, US spelling.
      {"pre-eclampsia", "signs_symptoms_panel"},
      {"pre eclampsia", "signs_symptoms_panel"},
      {"preeclampsia", "signs_symptoms_panel"},
      {"PRE\u2013ECLAMPSIA", "signs_symptoms_panel"},
      {"pre eclamp", "signs_symptoms_panel"},
      {"contraseption", "birth_control_panel"},
      {"labor", "childbirth_panel"},
      {"diaper", "newborn_feeding_tab"},
      // Everyday words for the guide's.
      {"morning sickness", "signs_symptoms_panel"},
      {"nausia", "signs_symptoms_panel"},
      {"whooping cough jab", "antenatal_care_panel"},
      {"jab", "child_health_panel"},
      {"cot death", "newborn_sleep_tab"},
      {"itchy palms", "signs_symptoms_panel"},
      {"can I eat smoked salmon", "diet_foods_to_avoid_panel"},
      {"waters breaking", "childbirth_panel"},
      // Questions, their small words left out.
      {"can i eat liver", "diet_foods_to_avoid_panel"},
      {"how much caffeine", "diet_foods_to_avoid_panel"},
      {"when can I take folic acid", "ten_tips_panel"},
      // A week by number, either way round; the first page covers two weeks.
      {"week 13", "week_page_12"},
      {"13 weeks", "week_page_12"},
      {"week 40", "week_page_39"},
      {"week 1", "week_page_1"},
      {"week 12", "week_page_11"},
      // A topic by its title, typed in part.
      {"antenat", "antenatal_care_panel"},
      {"pelvic floor", "exercises_panel"},
      {"vitamin d", "diet_vitamins_panel"},
      {"nappies", "newborn_feeding_tab"},
      // Topics of their own, and sections of a topic.
      {"not breathing", "cpr_page"},
      {"CPR", "cpr_page"},
      {"unconscious", "cpr_page"},
      {"miscarriage", "pregnancy_loss_page"},
      {"stillbirth", "pregnancy_loss_page"},
      {"painkillers in pregnancy", "medicines_page"},
      {"flying", "travel_page"},
      {"twins", "antenatal_care_panel"},
      {"bag for labour", "childbirth_panel"},
      {"colic", "newborn_sleep_tab"},
      {"diarrhoea", "child_health_panel"},
      {"weaning", "baby_development_panel"},
  };
  for (const Case& c : cases) EXPECT_EQ(first(c.query), c.page) << c.query;
}

TEST_F(GuideQueries, NoResultsSuggestWordsThatDo) {
  EXPECT_EQ(first("xqzv"), "(nothing)");
  std::vector<std::string> near = found_->index().closest_words("brestfeedin ");
  ASSERT_FALSE(near.empty());
  EXPECT_EQ(near.front(), "breastfeeding");
  EXPECT_NE(first(near.front() + " "), "(nothing)");
}

}  // namespace
