#include "search/index.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A small guide: enough pages to rank against one another.
std::vector<search::Page> pages() {
  return {
      {"labour",
       "Labour and birth",
       {{"labour_intro", "Labour has three stages."},
        {"labour_waters", "Call us if your waters break."}}},
      {"symptoms",
       "Signs and symptoms",
       {{"sym_pe", "Pre-eclampsia: headaches, swelling."},
        {"sym_sick", "Nausea often starts at 6 weeks."}}},
      {"week_20", "Week 20", {{"w20_you", "Your bump shows. Labour is a long way off."}}},
      {"week_21", "Week 21", {{"w21_you", "You may feel kicks. Week 20 is behind you."}}},
      {"vaccines",
       "Vaccines",
       {{"vac_text",
         "The whooping cough vaccine is best from 20 "
         "weeks. Drink water."}}},
  };
}

std::vector<std::string> ids(const search::Index& index, const std::string& query) {
  std::vector<std::string> out;
  for (const search::Result& r : index.find(query).results) out.push_back(index.pages()[r.page].id);
  return out;
}

TEST(Index, RanksPagesForQueries) {
  search::Index index(pages());
  struct Case {
    const char* query;
    std::vector<std::string> ranked;
  };
  const std::vector<Case> cases = {
      // A title match before a body match.
      {"labour ", {"labour", "week_20"}},
      // All words before some, though "week" alone is in two titles.
      {"week 20 bump ", {"week_20", "week_21", "vaccines", "symptoms"}},
      {"week 21 ", {"week_21", "week_20", "symptoms", "vaccines"}},
      // Spelling: hyphen, space, joined, accent, case.
      {"pre eclampsia ", {"symptoms"}},
      {"preeclampsia ", {"symptoms"}},
      {"PRÉ-ECLAMPSIA ", {"symptoms"}},
      // Synonyms, single and phrase.
      {"jab ", {"vaccines"}},
      {"morning sickness ", {"symptoms"}},
      {"tummy ", {"week_20"}},
      {"kick ", {"week_21"}},
      // The waters of labour are not drinking water.
      {"waters ", {"labour"}},
      // Plural and singular meet.
      {"stage ", {"labour"}},
      // A near spelling, when nothing matches exactly.
      {"vacine ", {"vaccines"}},
      // The unfinished last word finds the longer words it begins.
      {"whoop", {"vaccines"}},
      {"vaccines whoo", {"vaccines"}},
      // Stop words alone still search; among others they are dropped.
      {"can i get the jab ", {"vaccines"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ids(index, c.query), c.ranked) << c.query;
}

TEST(Index, FindsNothingForNoWordsOrNoMatch) {
  search::Index index(pages());
  for (const char* query : {"", "   ", "?!…", "xqzvw ", "\xff\xfe"}) {
    EXPECT_TRUE(index.find(query).results.empty()) << query;
  }
  EXPECT_TRUE(search::Index().find("labour").results.empty());
}

TEST(Index, SnippetMarksTheMatchedWords) {
  search::Index index(pages());
  std::vector<search::Result> r = index.find("pre eclampsia ").results;
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].node, "sym_pe");
  EXPECT_EQ(search::bracketed(r[0].snippet), "[Pre-eclampsia]: headaches, swelling.");
  r = index.find("whooping jab ").results;
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(search::bracketed(r[0].snippet),
            "The [whooping] cough [vaccine] is best from 20 weeks. Drink water.");
}

TEST(Index, LongTextsAreCutAroundTheMatch) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "filler" + std::to_string(i) + " ";
  text += "the heartburn word ";
  for (int i = 0; i < 40; ++i) text += "more" + std::to_string(i) + " ";
  search::Index index({{"p", "Page", {{"t", text}}}});
  std::vector<search::Result> r = index.find("heartburn ").results;
  ASSERT_EQ(r.size(), 1u);
  std::string s = search::bracketed(r[0].snippet);
  EXPECT_TRUE(s.starts_with("… filler37 filler38 filler39 the [heartburn] word")) << s;
  EXPECT_TRUE(s.ends_with(" …")) << s;
  EXPECT_LE(r[0].snippet.text.size(), 160u);
}

TEST(Index, SuggestsTheClosestWords) {
  search::Index index(pages());
  EXPECT_TRUE(index.find("lobuor ").results.empty());
  EXPECT_EQ(index.closest_words("lobuor "), std::vector<std::string>{"labour"});
  EXPECT_TRUE(index.closest_words("labour ").empty());
  EXPECT_TRUE(index.closest_words("").empty());
}

}  // namespace
