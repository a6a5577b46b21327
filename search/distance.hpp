// How far apart two words are in typing: the edits (a letter put in, left out, changed, or two
// neighbours swapped) that turn one into the other, and how far apart they are as they sound.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace search {

// The edits between `a` and `b`, or `most + 1` once they are known to be more than `most`.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t most);

inline bool within_edits(std::string_view a, std::string_view b, std::size_t most) {
  return edit_distance(a, b, most) <= most;
}

// A folded word as it sounds rather than as it is spelt: "ph" as "f", a hard "c", "q" and "x" by
// the letters they sound as, "ae" and "oe" as "e", an "h" after another consonant dropped, and
// doubled letters single; so that "diarea" and "diarrhoea" meet.
std::string sound_key(std::string_view folded);

// The edits between two words, none when they sound the same, or `most + 1`.
inline std::size_t typing_distance(std::string_view a, std::string_view a_key, std::string_view b,
                                   std::string_view b_key, std::size_t most) {
  return a_key == b_key ? 0 : edit_distance(a, b, most);
}

// Whether `b` is `a` with two neighbouring letters swapped.
bool swapped_neighbours(std::string_view a, std::string_view b);

}  // namespace search
