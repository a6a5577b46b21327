// Reads a PNG file's bytes and checks its framing before any decoder sees it: the signature, a
// first IHDR chunk with sides within the limit, and whole chunks up to IEND, so that a file cut
// short or too large is refused with a reason instead of being decoded in part.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace draw {

inline constexpr std::uintmax_t max_image_bytes = 8u << 20;
inline constexpr int max_image_side = 4096;

struct PngHeader {
  int width = 0, height = 0;
};

// The header of `bytes`; throws std::runtime_error saying what is wrong with the file.
PngHeader check_png(std::string_view bytes);

// The whole file at `path`, at most max_image_bytes; throws std::runtime_error otherwise.
std::string read_image_file(const std::string& path);

}  // namespace draw
