/*
 * Walks a PNG's chunks from the signature to IEND by their length fields, decoding nothing, and
 * takes the sides from the first chunk. read_image_file bounds a file's size without looking at
 * its format; check_png works on bytes already in memory, and neither calls the other.
 */
#include "draw/png_check.hpp"

#include "files/read_file.hpp"

namespace draw {
namespace {

constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);

// Needs four bytes from `at` on. The cast keeps a byte of 0x80 or more from being sign-extended
// over the higher bits.
std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

}  // namespace

PngHeader check_png(std::string_view bytes) {
  if (!bytes.starts_with(signature)) throw std::runtime_error("not a PNG file");
  PngHeader header;
  std::size_t at = signature.size();
  bool first = true;
  // `at` never passes the end of `bytes`, so the subtractions below cannot wrap round.
  for (;;) {
    // Length, type, data, CRC.
    if (bytes.size() - at < 12) {
      throw std::runtime_error("the PNG file is truncated: it ends before its IEND chunk");
    }
    std::uint32_t length = big_endian(bytes, at);
    std::string_view type = bytes.substr(at + 4, 4);
    if (length > bytes.size() - at - 12) {
      throw std::runtime_error("the PNG file is truncated: it ends inside a chunk");
    }
    if (first) {
      if (type != "IHDR" || length != 13) {
        throw std::runtime_error("not a PNG file: it does not start with an IHDR chunk");
      }
      std::uint32_t w = big_endian(bytes, at + 8), h = big_endian(bytes, at + 12);
      // Checked while still unsigned: a side beyond the range of int could turn negative in the
      // cast below.
      if (w == 0 || h == 0 || w > max_image_side || h > max_image_side) {
        throw std::runtime_error("the PNG image is " + std::to_string(w) + "x" + std::to_string(h) +
                                 " pixels; at most " + std::to_string(max_image_side) + "x" +
                                 std::to_string(max_image_side) + " are allowed");
      }
      header = {static_cast<int>(w), static_cast<int>(h)};
      first = false;
    }
    // A 13-byte IHDR at 8 puts the next chunk at 8 + 12 + 13 = 33.
    at += 12 + std::size_t{length};
    if (type == "IEND") return header;
  }
}

std::string read_image_file(const std::string& path) {
  std::string bytes = files::read_regular_file(path, max_image_bytes);
  if (bytes.size() > max_image_bytes) {
    throw std::runtime_error("the image file holds at most " +
                             std::to_string(max_image_bytes / (1u << 20)) + " MiB (" +
                             std::to_string(max_image_bytes) + " bytes)");
  }
  return bytes;
}

}  // namespace draw
