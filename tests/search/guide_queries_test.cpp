// Queries a parent would type into the bundled guide, and the page that must come first: spelling
// variants, everyday words for the guide's words, and weeks by number. Each query is typed as in
// the field, so that the unfinished last word also finds the words it begins.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <regex>
#include <string>
#include <unordered_map>
#include <utility>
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
  static std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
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
      {"colic", "newborn_sleep_tab"},
      {"diarrhoea", "child_health_panel"},
      {"weaning", "baby_development_panel"},
  };
  for (const Case& c : cases) EXPECT_EQ(first(c.query), c.page) << c.query;
}

// A parent's own words, not the guide's, and what the first results must say: the words the first
// snippet holds (in any case) and, for a sign that something may be wrong, that it is a help line;
// the first `holding` results each hold the first of the words, and none of them `not_shown`.
TEST_F(GuideQueries, AParentsWordsFindTheAnswerFirst) {
  struct Case {
    const char* query;
    std::vector<std::string> words;
    bool help;
    std::size_t holding = 1;
    const char* not_shown = nullptr;
  };
  const std::vector<Case> cases = {
      {"bleeding", {"heavy bleeding", "call 999"}, true},
      {"headache", {"headache", "call your maternity unit now"}, true},
      {"baby not moving", {"moving", "baby", "call your maternity unit now"}, true},
      {"fever baby", {"fever", "baby", "call"}, true},
      {"itchy", {"itching", "call your maternity unit"}, true},
      {"waters broke", {"waters", "call your maternity unit"}, true},
      {"can't breathe", {"breathe", "call 999"}, true},
      // Rare words count for more than "can", "eat" and "safe".
      {"can I eat sushi", {"sushi"}, false, 2},
      {"is paracetamol safe in pregnancy", {"paracetamol", "pregnancy"}, false, 2},
      {"cough vaccine", {"cough", "vaccine"}, false, 3, "anti-d"},
      {"morning sickness", {"sick"}, false, 3, "make them sick"},
      // The chart's caption is no answer.
      {"contractions how often", {"contractions"}, true, 5, "its weights are often higher"},
  };
  for (const Case& c : cases) {
    std::vector<search::Result> r = found_->index().find(c.query).results;
    ASSERT_GE(r.size(), c.holding) << c.query;
    const std::string top = lower(r[0].snippet.text);
    for (const std::string& w : c.words) {
      EXPECT_NE(top.find(w), std::string::npos) << c.query << ": " << w << " not in " << top;
    }
    EXPECT_EQ(r[0].help, c.help) << c.query << ": " << top;
    for (std::size_t n = 0; n < c.holding; ++n) {
      const std::string snippet = lower(r[n].snippet.text);
      EXPECT_NE(snippet.find(c.words.front()), std::string::npos)
          << c.query << " #" << n + 1 << ": " << snippet;
      if (c.not_shown) {
        EXPECT_EQ(snippet.find(c.not_shown), std::string::npos) << c.query;
      }
    }
  }
}

// Words typed with a slip, and the words searched for instead, as `guide search` says them.
TEST_F(GuideQueries, ASlipIsCorrectedAndSaidToBe) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"diarea", "diarrhoea"},
      {"diarhea baby", "diarrhoea baby"},
      {"nausia", "nausea"},
      {"vacine", "vaccine"},
      {"brestfeeding", "breastfeeding"},
      {"miscarrage", "miscarriage"},
      {"contraseption", "contraception"},
      {"ibuprophen in pregnancy", "ibuprofen in pregnancy"},
      {"epidurel", "epidural"},
      {"heartbrun", "heartburn"},
      {"is it safe to fly with twins and bleding", "is it safe to fly with twins and bleeding"},
  };
  for (const auto& [typed, corrected] : cases) {
    search::Found found = found_->index().find(std::string(typed) + " ");
    EXPECT_EQ(found.corrected, std::optional<std::string>(corrected)) << typed;
    EXPECT_FALSE(found.results.empty()) << typed;
  }
}

// Real words are searched as typed: one that the guide holds, one that the synonym table stands
// for, and one that it lacks, which finds nothing rather than another word a letter away.
TEST_F(GuideQueries, RealWordsAreNotCorrected) {
  struct Case {
    const char* query;
    bool found;
  };
  const std::vector<Case> cases = {
      {"twins", true},  {"colic", true},  {"flying", true}, {"labor", true},
      {"diaper", true}, {"calpol", true}, {"croup", false}, {"lice", false},
      {"hives", false}, {"piles", false}, {"warts", false}, {"sunburn", false},
  };
  for (const Case& c : cases) {
    search::Found found = found_->index().find(std::string(c.query) + " ");
    EXPECT_EQ(found.corrected, std::nullopt) << c.query << ": " << *found.corrected;
    EXPECT_EQ(!found.results.empty(), c.found) << c.query;
  }
}

// Every box of help lines is marked as one, so that search knows its lines.
TEST_F(GuideQueries, EveryHelpBoxIsMarked) {
  const std::regex help_box(".*_help");
  int boxes = 0;
  for (const auto& n : desc_.nodes) {
    if (!std::regex_match(n.id, help_box) || !n.look || n.look->text) continue;
    ++boxes;
    EXPECT_TRUE(n.look->help_box) << n.id;
  }
  EXPECT_GT(boxes, 50);
}

TEST_F(GuideQueries, NoResultsSuggestWordsThatDo) {
  EXPECT_EQ(first("xqzv"), "(nothing)");
  std::vector<std::string> near = found_->index().closest_words("brestfeedin ");
  ASSERT_FALSE(near.empty());
  EXPECT_EQ(near.front(), "breastfeeding");
  EXPECT_NE(first(near.front() + " "), "(nothing)");
}

}  // namespace
