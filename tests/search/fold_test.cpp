/*
 * Checks how text is cut into folded words for search, and how far apart two words are. Tokenizing
 * lowers case, strips accents, makes plurals singular and adds a joined form for hyphenated words,
 * while each token keeps its byte range and position in the source text. The distance tests count
 * edits up to a bound.
 */
#include "search/fold.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/distance.hpp"

namespace {

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> out;
  for (const search::Token& t : search::tokenize(text)) out.push_back(t.word);
  return out;
}

TEST(Fold, WordsAreFoldedAndMadeSingular) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> words;
  };
  // Words are listed in token order, so a joined word follows its parts. In the row of invalid
  // bytes the literal is split before "cd" because c and d are hex digits and would otherwise be
  // read as part of the \xfe escape.
  const std::vector<Case> cases = {
      {"case and punctuation", "Feeling SICK? Rest.", {"feeling", "sick", "rest"}},
      {"accents", "Café naïve Ökonom", {"cafe", "naive", "okonom"}},
      {"Latin Extended-A", "Łódź ŁÓDŹ łza Dvořák", {"lodz", "lodz", "lza", "dvorak"}},
      {"letters with a stroke and ligatures",
       "Øre Straße æble œuf þing",
       {"ore", "strasse", "aeble", "oeuf", "thing"}},
      {"an accent typed after its letter", "cafe\u0301 nai\u0308ve", {"cafe", "naive"}},
      {"wide letters, a ligature, a dotted capital",
       "ＧＰ \ufb01sh İstanbul",
       {"gp", "fish", "istanbul"}},
      {"digits of another script", "\u0663\u0667 weeks", {"37", "week"}},
      {"other scripts fold their case alone", "ΑΒΓ Ёлка", {"αβγ", "ёлка"}},
      {"other scripts keep their letters", "Добрий день", {"добрий", "день"}},
      {"plurals", "babies movements kicks glass", {"baby", "movement", "kick", "glass"}},
      {"short words and -us, -is keep their s",
       "yes bus virus cystitis",
       {"yes", "bus", "virus", "cystitis"}},
      {"the waters of labour stay plural", "waters", {"waters"}},
      {"apostrophes inside a word", "baby\u2019s don't", {"baby", "dont"}},
      {"hyphens: parts, then the joined word",
       "pre-eclampsia",
       {"pre", "eclampsia", "preeclampsia"}},
      {"an en dash joins like a hyphen", "c\u2013section", {"c", "section", "csection"}},
      {"numbers with a dash between are a range", "weeks 1\u20132", {"week", "1", "2"}},
      {"invalid bytes separate",
       std::string("ab\xff\xfe"
                   "cd"),
       {"ab", "cd"}},
      {"a sequence cut short", std::string("ab\xe2\x80"), {"ab"}},
      {"symbols only", "• ‹ › 37 °C", {"37", "c"}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(words_of(c.text), c.words) << c.name;
}

// U+0139 to U+0148 pair capital and small letter the other way round from the rest of the block.
TEST(Fold, LatinExtendedALettersFoldToTheirBaseLetter) {
  for (char32_t cp = 0x139; cp <= 0x148; ++cp) {
    std::string letter;
    // Builds the two-byte UTF-8 form, which suits code points from U+0080 to U+07FF. U+0139 gives
    // 0xC0 | 4 and 0x80 | 0x39, the bytes C4 B9.
    letter += static_cast<char>(0xC0 | (cp >> 6));
    letter += static_cast<char>(0x80 | (cp & 0x3F));
    // U+0139 to U+0142 are forms of l and U+0143 to U+0148 forms of n. The cast lets the code
    // point print as a number, since C++20 deletes streaming a char32_t to a narrow stream.
    EXPECT_EQ(search::fold_word(letter), cp <= 0x142 ? "l" : "n") << std::hex << static_cast<std::uint32_t>(cp);
  }
}

TEST(Fold, AHyphenIsOneOfTheDashesThatJoin) {
  for (const char* hyphen : {"-", "\u2010", "\u2011", "\u2013"})
    EXPECT_TRUE(search::is_hyphen(hyphen));
  // The whole string must be one joining dash. U+2014 is a dash that does not join, and the last
  // entry is the first two of U+2010's three bytes.
  for (const char* other : {"", "--", "\u2014", " ", "a", "\xe2\x80"})
    EXPECT_FALSE(search::is_hyphen(other));
}

TEST(Fold, TokensKeepTheirBytesAndPlaces) {
  std::string text = "Your pre-eclampsia check";
  std::vector<search::Token> t = search::tokenize(text);
  // The tokens are your, pre, eclampsia, preeclampsia and check. The assertion guards the indexing
  // below.
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(text.substr(t[1].begin, t[1].end - t[1].begin), "pre");
  EXPECT_TRUE(t[3].joined);
  // Ends are exclusive: pre covers bytes 5 to 8 and the joined token 5 to 18, hyphen included,
  // although its word has none.
  EXPECT_EQ(text.substr(t[3].begin, t[3].end - t[3].begin), "pre-eclampsia");
  EXPECT_EQ(text.substr(t[4].begin, t[4].end - t[4].begin), "check");
  EXPECT_EQ(t[2].position, t[1].position + 1);
  // The joined word shares the position of its first part and takes up none of its own, so check
  // still comes right after eclampsia.
  EXPECT_EQ(t[3].position, t[1].position);
  EXPECT_EQ(t[4].position, t[2].position + 1);
}

TEST(Distance, CountsEditsUpToTheBound) {
  EXPECT_EQ(search::edit_distance("vaccine", "vaccine", 2), 0u);
  EXPECT_EQ(search::edit_distance("vacine", "vaccine", 2), 1u);
  EXPECT_EQ(search::edit_distance("nasuea", "nausea", 2), 1u);  // two letters swapped
  EXPECT_EQ(search::edit_distance("heartbrun", "heartburn", 2), 1u);
  // The lengths alone differ by 5, so the true distance is at least 5; the result stops at 3,
  // which means no more than "over 2".
  EXPECT_EQ(search::edit_distance("cat", "elephant", 2), 3u);  // beyond: the bound plus one
  EXPECT_EQ(search::edit_distance("", "ab", 2), 2u);
}

}  // namespace
