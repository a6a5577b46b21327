// Writes 8-bit RGBA pixels to a PNG file with libpng, compressed for speed: a fast zlib level
// and no row filter.
#pragma once

#include <cstdint>
#include <string>

namespace draw {

// `pixels` holds `height` rows of `width` RGBA pixels, `pitch` bytes apart. The file is replaced
// whole or not at all (files/replacing_file.hpp). Throws std::runtime_error naming `path` when
// it cannot be written, or is not a regular file.
void write_png(const std::string& path, const std::uint8_t* pixels, int width, int height,
               int pitch);

}  // namespace draw
