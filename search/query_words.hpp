// How the words of a query are taken: the small words that say little about what is sought, and
// how many typing slips a word may carry and still be known.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace search {

// Words such as "can", "I" and "the", dropped from a query unless it has nothing else: folded as
// typed, before the singular, which would take "wills" for "will".
bool is_stop_word(std::string_view typed);

// The most edits for a typed word of `length` letters to still be taken for a word of the guide:
// none under 4, one up to 6, two in longer words.
inline std::size_t edits_allowed(std::size_t length) { return length < 4 ? 0 : length < 7 ? 1 : 2; }

// `text` with its runs of spaces made single and none at either end.
std::string single_spaced(std::string_view text);

}  // namespace search
