// A snippet: the piece of a text around its first matched word, on one line, with the byte
// ranges of the matched words in it, so that a front end can mark them its own way.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "search/fold.hpp"

namespace search {

// About two lines of a phone's screen, counted in the text's own bytes.
inline constexpr std::size_t snippet_bytes = 140;

struct Snippet {
  std::string text;
  std::vector<std::pair<std::size_t, std::size_t>> marks;
};

// At most `limit` bytes of `text`, from a few words before the first token that `marked` picks,
// or from the text's start when nothing is marked or the whole text fits; cut after a whole word,
// or inside one longer than that at the start of a character, but never to drop less than the
// " …" put in its place; its line breaks and runs of spaces made single spaces.
Snippet make_snippet(std::string_view text, const std::function<bool(const Token&)>& marked,
                     std::size_t limit = snippet_bytes);

// A snippet with its marks put in brackets: "… if your [waters] break …".
std::string bracketed(const Snippet& snippet, std::string_view open = "[",
                      std::string_view close = "]");

}  // namespace search
