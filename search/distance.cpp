/*
 * Compares words in two ways: a table of edits filled row by row, and a key built from a word's
 * sounds. No function keeps state between calls, and the sound rules match lower-case letters
 * only.
 */
#include "search/distance.hpp"

#include <algorithm>
#include <array>

namespace search {

std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t most) {
  std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  // Words longer than any a reader types are only ever equal or far.
  constexpr std::size_t longest = 48;
  // Each letter put in or left out changes the length by one, so the gap is the fewest edits
  // possible. The bound on `b` keeps `j` inside the rows.
  if (gap > most || b.size() > longest) return a == b ? 0 : most + 1;
  // Three rows of the table: the one before last, the last and the one being filled.
  std::array<std::size_t, longest + 1> two_back{}, back{}, row{};
  for (std::size_t j = 0; j <= b.size(); ++j) back[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    std::size_t row_least = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({back[j] + 1, row[j - 1] + 1, back[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], two_back[j - 2] + 1);
      }
      row_least = std::min(row_least, row[j]);
    }
    // Later rows cannot fall below this least; a swap reaches back past a row, but its own edit
    // makes up for that.
    if (row_least > most) return most + 1;
    std::swap(two_back, back);
    std::swap(back, row);
  }
  return std::min(back[b.size()], most + 1);
}

namespace {

bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }
bool is_consonant(char c) { return c >= 'a' && c <= 'z' && !is_vowel(c) && c != 'y'; }

}  // namespace

bool swapped_neighbours(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t at = 0;
  while (at < a.size() && a[at] == b[at]) ++at;
  // Equal words leave `at` at the end and fail here.
  return at + 1 < a.size() && a[at] == b[at + 1] && a[at + 1] == b[at] &&
         a.substr(at + 2) == b.substr(at + 2);
}

std::string sound_key(std::string_view folded) {
  std::string sounds;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const char c = folded[i];
    const char next = i + 1 < folded.size() ? folded[i + 1] : '\0';
    if (c == 'p' && next == 'h') {
      sounds += 'f';
      ++i;
    } else if (c == 'c') {
      sounds += next == 'e' || next == 'i' || next == 'y' ? 's' : 'k';
    } else if (c == 'q') {
      sounds += 'k';
    } else if (c == 'x') {
      sounds += "ks";
    } else if (c == 'z') {
      sounds += 's';
    } else if ((c == 'a' || c == 'o') && next == 'e') {
      sounds += 'e';
      ++i;
    } else if (c == 'h' && !sounds.empty() && is_consonant(sounds.back())) {
      // Tests the sound written, not the letter read: "ch" gives "k" and loses its "h".
      continue;
    } else {
      sounds += c;
    }
  }
  // Doubles go last, so that letters made alike merge too: "sick" becomes "sikk", then "sik".
  std::string key;
  for (char c : sounds) {
    if (key.empty() || key.back() != c) key += c;
  }
  return key;
}

}  // namespace search
