#include "search/index.hpp"

#include <gtest/gtest.h>

#include <optional>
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
      {"planning", "Planning ahead", {{"plan_wills", "Parents write wills."}}},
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
      // Then a title that holds all the page matched; then the page that holds it more for its
      // length.
      {"week 21 ", {"week_21", "week_20", "vaccines", "symptoms"}},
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
      // A word that no page holds, corrected.
      {"vacine ", {"vaccines"}},
      // The unfinished last word finds the longer words it begins.
      {"whoop", {"vaccines"}},
      {"vaccines whoo", {"vaccines"}},
      // Stop words alone still search; among others they are dropped.
      {"can i get the jab ", {"vaccines"}},
      // A word is a stop word as typed, not as its singular: "wills" is not "will".
      {"making wills ", {"planning"}},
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

// Pages that each hold one of a question's words, the common ones in many pages.
std::vector<search::Page> common_and_rare() {
  std::vector<search::Page> out;
  for (int i = 0; i < 6; ++i) {
    out.push_back(
        {"food_" + std::to_string(i),
         "Food " + std::to_string(i),
         {{"f" + std::to_string(i), "What you can eat is safe to eat, and safe again."}}});
  }
  out.push_back({"fish", "Fish", {{"fish_text", "Cook fish well; no raw fish such as sushi."}}});
  return out;
}

TEST(Index, RareWordsWeighMoreThanCommonOnes) {
  search::Index index(common_and_rare());
  // "sushi" is in one page, "eat" and "safe" in six, however often they are said there.
  EXPECT_EQ(ids(index, "is it safe to eat sushi ").front(), "fish");
  search::Found found = index.find("is it safe to eat sushi ");
  EXPECT_EQ(search::bracketed(found.results.front().snippet),
            "Cook fish well; no raw fish such as [sushi].");
}

TEST(Index, AHelpLineComesFirstAndIsTheSnippet) {
  search::Index index({
      {"early",
       "Early signs",
       {{"early_spotting", "Light bleeding, or spotting, is common in early pregnancy."},
        {"early_more", "Bleeding is mentioned here again, and bleeding once more."}}},
      {"signs",
       "Signs to know",
       {{"signs_intro", "Some signs need a call."},
        {"signs_help", "• Heavy bleeding from your vagina: call 999.", false, true}}},
      {"choking", "Choking", {{"choking_help", "• Cannot cough or cry: call 999.", false, true}}},
      {"vaccines", "Vaccines", {{"vaccines_text", "The whooping cough vaccine is offered."}}},
  });
  search::Found found = index.find("bleeding ");
  ASSERT_EQ(found.results.size(), 2u);
  EXPECT_EQ(index.pages()[found.results[0].page].id, "signs");
  EXPECT_TRUE(found.results[0].help);
  EXPECT_EQ(found.results[0].node, "signs_help");
  EXPECT_FALSE(found.results[1].help);
  // A help line that holds only some of the words does not outrank a text that holds them all.
  EXPECT_EQ(ids(index, "cough vaccine "), (std::vector<std::string>{"vaccines", "choking"}));
}

TEST(Index, WordsTogetherAndHeadingsCountMore) {
  search::Index index({
      {"apart",
       "Apart",
       {{"apart_text", "A cough can follow a cold; ask about whooping games and the vaccine."}}},
      {"together", "Together", {{"together_text", "The whooping cough vaccine protects."}}},
      {"body", "Body", {{"body_text", "Some babies have colic in the evening."}}},
      {"section",
       "Section",
       {{"section_heading", "Colic", true}, {"section_text", "Crying for hours."}}},
  });
  EXPECT_EQ(ids(index, "whooping cough vaccine "), (std::vector<std::string>{"together", "apart"}));
  EXPECT_EQ(ids(index, "colic "), (std::vector<std::string>{"section", "body"}));
}

TEST(Index, CorrectsOnlyAWordThatNoPageHolds) {
  search::Index index({
      {"stomach", "Tummy troubles", {{"d", "Diarrhoea in babies: give fluids."}}},
      {"jabs", "Jabs", {{"v", "The vaccine is offered at 8 weeks."}}},
      {"thin", "Skin", {{"t", "A newborn's skin is thin."}}},
      {"folic", "Folic acid", {{"f", "Take folic acid every day."}}},
      {"lying", "Sleep", {{"l", "Avoid lying flat on your back."}}},
      {"birth", "Labour", {{"b", "Labour has three stages."}}},
  });
  struct Case {
    const char* query;
    std::optional<std::string> corrected;
  };
  const Case cases[] = {
      // A slip in typing, and a word spelt as it sounds.
      {"can I have the vacine ", "can I have the vaccine"},
      {"diarea baby ", "diarrhoea baby"},
      // A word of the synonym table, or one its page holds, is no slip.
      {"labor ", std::nullopt},
      {"vaccine ", std::nullopt},
      // Another real word is not traded for one a letter away.
      {"twin ", std::nullopt},
      {"colic ", std::nullopt},
      {"flying ", std::nullopt},
      {"xqzvw ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(index.find(c.query).corrected, c.corrected) << c.query;
  EXPECT_EQ(ids(index, "diarea "), std::vector<std::string>{"stomach"});
  EXPECT_TRUE(index.find("twin ").results.empty());
  // As typed, the slip finds nothing.
  EXPECT_TRUE(index.find("diarea ", search::Spelling::as_typed).results.empty());
}

TEST(Index, AHelpLineShowsWhole) {
  const std::string line =
      "• Signs of pre-eclampsia (a severe headache, blurred vision or flashing lights, pain just "
      "below your ribs, vomiting, sudden swelling of your face, hands or feet): call your "
      "maternity unit now.";
  search::Index index({{"p", "Page", {{"h", line, false, true}, {"b", line}}}});
  std::vector<search::Result> r = index.find("headache ").results;
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0].help);
  EXPECT_EQ(r[0].snippet.text, line);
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
