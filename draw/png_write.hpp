// Writes 8-bit RGBA pixels to a PNG file with libpng, compressed for speed: a fast zlib level
// and no row filter.
#pragma once

#include <cstdint>
#include <string>

namespace draw {

// `pixels` holds `height` rows of `width` RGBA pixels, `pitch` bytes apart. Throws
// std::runtime_error naming `path` when the file cannot be opened or written.
void write_png(const std::string& path, const std::uint8_t* pixels, int width, int height,
               int pitch);

}  // namespace draw
