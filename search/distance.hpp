// How far apart two words are in typing: the edits (a letter put in, left out, changed, or two
// neighbours swapped) that turn one into the other.
#pragma once

#include <cstddef>
#include <string_view>

namespace search {

// The edits between `a` and `b`, or `most + 1` once they are known to be more than `most`.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t most);

inline bool within_edits(std::string_view a, std::string_view b, std::size_t most) {
  return edit_distance(a, b, most) <= most;
}

}  // namespace search
