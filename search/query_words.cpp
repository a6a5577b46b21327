/*
 * Two stateless helpers for query text: an exact look-up in a fixed list of small words, and a
 * one-pass collapse of white space.
 */
#include "search/query_words.hpp"

#include <algorithm>
#include <array>

namespace search {

// Case counts: "the" is found, "The" is not, so the word must come already folded.
bool is_stop_word(std::string_view typed) {
  static constexpr std::array<std::string_view, 39> words = {
      "a",   "am",   "an",   "and",  "are",   "at",     "be",    "can",  "do",   "does",
      "for", "how",  "i",    "if",   "in",    "is",     "it",    "me",   "my",   "of",
      "on",  "or",   "the",  "to",   "what",  "when",   "where", "why",  "will", "with",
      "you", "your", "this", "that", "there", "should", "much",  "many", "often"};
  return std::find(words.begin(), words.end(), typed) != words.end();
}

std::string single_spaced(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (!space) {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  // The loop skips leading spaces and leaves at most one at the end, so a single pop is enough: "
  // a  b " has become "a b " here.
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace search
