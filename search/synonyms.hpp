// The other forms and spellings of a word, and the everyday words parents use for the guide's: a
// small table of groups whose members stand for one another in a query.
#pragma once

#include <string>
#include <vector>

namespace search {

struct SynonymGroup {
  // Each member folded: a word, or a phrase of words separated by single spaces.
  std::vector<std::string> members;
  // Forms and spellings of one word ("itch", "itchy", "itching"; "labour", "labor"): a match of
  // any counts as the word typed. Otherwise stand-ins ("jab" for "vaccine"), which count less.
  bool same_word = false;
};

// The table, folded and made singular as fold_word() does, once.
const std::vector<SynonymGroup>& synonym_groups();

}  // namespace search
