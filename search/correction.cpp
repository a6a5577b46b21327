// Corrections and suggestions for words that no page holds.
#include <algorithm>

#include "search/distance.hpp"
#include "search/index.hpp"
#include "search/query_words.hpp"
#include "search/synonyms.hpp"

namespace search {
namespace {

// A reader seldom slips on a word's first letter, and a word that differs there is most often
// another word ("lying" for "flying", "folic" for "colic"): a correction keeps it, or only swaps
// the first two letters.
bool same_start(std::string_view typed, std::string_view word) {
  if (typed.empty() || word.empty()) return false;
  if (typed[0] == word[0]) return true;
  return typed.size() > 1 && word.size() > 1 && typed[0] == word[1] && typed[1] == word[0];
}

bool is_vowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// Whether `word`, one edit or so from `typed`, is a slip in typing it rather than another word.
// Short words are mostly another word a letter away ("thin" for "twin", "like" for "lice",
// "thrusts" for "thrush"): one of 4 or 5 letters is taken only for a word that sounds the same or
// has two neighbours swapped, and one of 6 also for a letter put in or left out, or a vowel for
// another ("nausia").
bool slip(std::string_view typed, std::string_view word, std::size_t edits) {
  if (typed.size() >= 7 || edits == 0 || swapped_neighbours(typed, word)) return true;
  if (typed.size() < 6) return false;
  if (typed.size() != word.size()) return true;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] != word[i]) return is_vowel(typed[i]) && is_vowel(word[i]);
  }
  return true;
}

bool has_digit(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The guide's words, and the words of the synonym table that stand for some of them, nearest
// first; among those as near, the one the guide uses most.
std::optional<Index::Correction> Index::correction(const std::string& typed) const {
  const std::size_t most = edits_allowed(typed.size());
  if (most == 0 || has_digit(typed)) return std::nullopt;
  const std::string typed_sound = sound_key(typed);
  // Nearest first; then the guide's own spelling before the table's; then the most used.
  struct Candidate {
    std::size_t edits;
    bool from_table;
    std::uint32_t uses;
    std::string folded, surface;
  };
  std::optional<Candidate> best;
  auto consider = [&](const std::string& folded, const std::string& sound,
                      const std::string& surface, bool from_table, std::uint32_t uses) {
    if (!same_start(typed, folded) || is_stop_word(surface)) return;
    const std::size_t edits = typing_distance(typed, typed_sound, folded, sound, most);
    if (edits > most) return;
    if (!slip(typed, folded, edits)) return;
    if (best && std::tie(edits, from_table, best->uses, folded) >=
                    std::tie(best->edits, best->from_table, uses, best->folded)) {
      return;
    }
    best = Candidate{edits, from_table, uses, folded, surface};
  };
  for (const Word& w : words_) consider(w.word, w.sound, w.surface, false, w.count);
  for (const SynonymGroup& g : synonym_groups()) {
    for (const std::string& member : g.members) {
      if (member.find(' ') != std::string::npos || word(member)) continue;
      std::uint32_t uses = 0;
      for (const Term& t : concept_of_word(member, member, false).terms) {
        if (const Word* w = t.words.size() == 1 ? word(t.words.front()) : nullptr) uses += w->count;
      }
      if (uses > 0) consider(member, sound_key(member), member, true, uses);
    }
  }
  if (!best) return std::nullopt;
  return Correction{std::move(best->folded), std::move(best->surface)};
}

std::vector<std::string> Index::closest_words(std::string_view query, std::size_t limit) const {
  struct Near {
    std::size_t edits;
    std::uint32_t count;
    const std::string* surface;
  };
  std::vector<Near> near;
  for (const Concept& c : concepts(query)) {
    if (!c.single || word(c.typed)) continue;
    std::size_t most = std::clamp<std::size_t>((c.typed.size() + 2) / 3, 1, 3);
    const std::string typed_sound = sound_key(c.typed);
    for (const Word& w : words_) {
      std::size_t d = typing_distance(c.typed, typed_sound, w.word, w.sound, most);
      if (d <= most) near.push_back({d, w.count, &w.surface});
    }
  }
  std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
    return a.edits != b.edits ? a.edits < b.edits : a.count > b.count;
  });
  std::vector<std::string> out;
  for (const Near& n : near) {
    if (out.size() == limit) break;
    if (std::find(out.begin(), out.end(), *n.surface) == out.end()) out.push_back(*n.surface);
  }
  return out;
}

}  // namespace search
