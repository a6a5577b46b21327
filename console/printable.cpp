#include "console/printable.hpp"

#include <cstdio>

namespace console {
namespace {

bool continuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// The length of the valid UTF-8 character at the start of `text`, or 0.
std::size_t character_length(std::string_view text) {
  // `text` must not be empty, as its first byte is read at once.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
  if (lead < 0x80) return 1;
  // 0xc0 and 0xc1 could only start overlong forms of ASCII, so they are left out. The narrower
  // second-byte ranges below likewise bar overlong forms and values above U+10FFFF.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;  // no surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  // The length is tested first, so a character cut short at the end is never read past.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!continuation(byte(i))) return 0;
  }
  return length;
}

// A character of `length` bytes at the start of `text` that is written escaped.
bool escaped(std::string_view text, std::size_t length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (length == 1) return byte(0) < 0x20 || byte(0) == 0x7f || byte(0) == '\\';
  if (length == 2) return byte(0) == 0xc2 && byte(1) < 0xa0;
  if (length != 3 || byte(0) != 0xe2) return false;
  // U+2028 to U+202E are e2 80 a8..ae; U+2066 to U+2069 are e2 81 a6..a9.
  return (byte(1) == 0x80 && byte(2) >= 0xa8 && byte(2) <= 0xae) ||
         (byte(1) == 0x81 && byte(2) >= 0xa6 && byte(2) <= 0xa9);
}

void escape(unsigned char byte, std::string& out) {
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
  out += escaped;
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = character_length(text.substr(i));
    if (length == 0) {
      escape(static_cast<unsigned char>(text[i]), out);
      ++i;
    } else if (escaped(text.substr(i), length)) {
      for (std::size_t k = 0; k < length; ++k) escape(static_cast<unsigned char>(text[i + k]), out);
      i += length;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

std::string excerpt(std::string_view text) {
  if (text.size() <= max_excerpt_bytes) return std::string(text);
  std::size_t cut = max_excerpt_bytes;
  // A character is at most four bytes: back to its start, if the cut falls inside one.
  for (int back = 0; back < 3 && continuation(static_cast<unsigned char>(text[cut])); ++back) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

}  // namespace console
