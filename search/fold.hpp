// Words as search compares them: a text cut into words, each folded (lower case, accents off,
// apostrophes dropped; fold_table.hpp) and reduced to its singular, with the byte range it came
// from, so that "Pre-eclampsia", "pre eclampsia" and "preeclampsia" meet and a match can be marked
// in the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace search {

struct Token {
  // Folded and singular.
  std::string word;
  // As folded, before the singular: what a suggestion shows.
  std::string surface;
  // Bytes of the original text.
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  // The word's place among the text's words; the parts of a hyphened word and their joined form
  // share the place of the first part's neighbours, so that a phrase still reads in order.
  std::uint32_t position = 0;
  // The joined form of a hyphened word ("preeclampsia"), beside its parts.
  bool joined = false;
};

// The words of a UTF-8 text; invalid bytes and every character that is not a letter or digit
// separate words.
std::vector<Token> tokenize(std::string_view text);

// Whether `text` is one hyphen or dash, of those that join the parts of a compound word.
bool is_hyphen(std::string_view text);

// One word folded and made singular, as tokenize() would give it.
std::string fold_word(std::string_view word);

// The singular of a folded word: "babies" -> "baby", "movements" -> "movement".
std::string singular(std::string word);

}  // namespace search
