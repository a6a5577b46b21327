// The everyday words parents use for the guide's words, and the other spellings of a word: a
// small table of groups whose members stand for one another in a query.
#pragma once

#include <string>
#include <vector>

namespace search {

struct SynonymGroup {
  // Each member folded: a word, or a phrase of words separated by single spaces.
  std::vector<std::string> members;
};

// The table, folded and made singular as fold_word() does, once.
const std::vector<SynonymGroup>& synonym_groups();

}  // namespace search
