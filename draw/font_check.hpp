// Checks a font file's framing before FreeType sees it. FreeType reads a face's tables only when
// it needs them, so a file cut short opens and then draws no text at all: here every table that
// the file's directory lists must lie whole inside the file.
#pragma once

#include <cstddef>
#include <string_view>

namespace draw {

// What a font file may weigh: the largest of the usual UI fonts is a few MiB.
inline constexpr std::size_t max_font_bytes = 32u << 20;

// Throws std::runtime_error saying what is wrong: not a TrueType, OpenType or WOFF font, or one
// that ends before its tables do.
void check_font(std::string_view bytes);

}  // namespace draw
