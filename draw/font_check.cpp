/*
 * Decides from the first four bytes how a font file is framed, then checks that what it declares
 * fits inside it. A single face has its table directory walked from byte 0, a collection has each
 * listed face walked in turn, and a WOFF file is held only to its declared length. Each stage
 * calls need() before reading further, and failures leave as exceptions.
 */
#include "draw/font_check.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace draw {
namespace {

// The caller must have checked the range first. The cast keeps a byte of 0x80 or more from being
// sign-extended over the higher bits.
std::uint64_t big_endian(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t v = 0;
  for (int i = 0; i < size; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

[[noreturn]] void truncated(const std::string& what, std::uint64_t end, std::size_t size) {
  throw std::runtime_error("the font file is truncated: " + what + " ends at byte " +
                           std::to_string(end) + ", the file at " + std::to_string(size));
}

// `end` is one past the last byte needed, so an end equal to the file's size passes.
void need(std::string_view bytes, std::uint64_t end, const std::string& what) {
  if (end > bytes.size()) truncated(what, end, bytes.size());
}

// One face's table directory at `at`: its version, the count of tables, then 16 bytes a table
// (tag, checksum, offset, length).
void check_face(std::string_view bytes, std::size_t at) {
  need(bytes, at + 12, "the table directory");
  const std::uint64_t tables = big_endian(bytes, at + 4, 2);
  if (tables == 0) throw std::runtime_error("the font file holds no tables");
  // The count is known only now, hence the second check: 10 tables need 12 + 160 = 172 bytes from
  // `at`.
  need(bytes, at + 12 + 16 * tables, "the table directory");
  for (std::uint64_t i = 0; i < tables; ++i) {
    const std::size_t record = at + 12 + 16 * i;
    const std::string tag(bytes.substr(record, 4));
    // Offsets count from the start of the file, not from `at`, also within a collection. The sum
    // of two 4-byte values is taken in 64 bits, so it cannot wrap round to a small end.
    need(bytes, big_endian(bytes, record + 8, 4) + big_endian(bytes, record + 12, 4),
         "table '" + tag + "'");
  }
}

}  // namespace

void check_font(std::string_view bytes) {
  const std::string_view tag = bytes.substr(0, 4);
  // The length is given explicitly because the literal holds zero bytes, at which a plain C string
  // would end.
  const bool face = tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true";
  if (!face && tag != "ttcf" && tag != "wOFF" && tag != "wOF2") {
    throw std::runtime_error("not a TrueType, OpenType or WOFF font");
  }
  need(bytes, 12, "the header");
  if (face) {
    check_face(bytes, 0);
  } else if (tag == "ttcf") {
    const std::uint64_t faces = big_endian(bytes, 8, 4);
    need(bytes, 12 + 4 * faces, "the collection's list of faces");
    for (std::uint64_t i = 0; i < faces; ++i) {
      check_face(bytes, static_cast<std::size_t>(big_endian(bytes, 12 + 4 * i, 4)));
    }
  } else {
    // A WOFF header gives the file's whole length.
    need(bytes, big_endian(bytes, 8, 4), "the font");
  }
}

}  // namespace draw
