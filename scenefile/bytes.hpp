// Bytes written and read in the compiled scene's encoding: unsigned numbers as LEB128, floats
// and doubles as their little-endian bits, texts as a length and their bytes. The reader checks
// every read against the end and reports running past it, so that no file it is given, however
// cut or changed, makes it read outside its bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace scenefile {

static_assert(std::endian::native == std::endian::little,
              "the compiled scene is read and written as the machine lays numbers out");

class ByteWriter {
 public:
  void byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void number(std::uint64_t value) {
    while (value >= 0x80) {
      byte(static_cast<std::uint8_t>(value | 0x80));
      value >>= 7;
    }
    byte(static_cast<std::uint8_t>(value));
  }
  void real(float value) { raw(&value, sizeof value); }
  void real(double value) { raw(&value, sizeof value); }
  void text(std::string_view value) {
    number(value.size());
    bytes_.append(value);
  }
  void raw(const void* data, std::size_t size) {
    bytes_.append(static_cast<const char*>(data), size);
  }
  const std::string& bytes() const { return bytes_; }
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

class ByteReader {
 public:
  // What a read that runs past the end, or a number too large for its place, throws; the
  // compiled scene's reader turns it into a SceneError naming the file.
  struct Overrun {};

  explicit ByteReader(std::string_view bytes) : at_(bytes.data()), end_(at_ + bytes.size()) {}

  bool done() const { return at_ == end_; }
  std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }

  std::uint8_t byte() {
    if (at_ == end_) throw Overrun{};
    return static_cast<std::uint8_t>(*at_++);
  }
  std::uint64_t number() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = byte();
      value |= std::uint64_t{b & 0x7Fu} << shift;
      if (b < 0x80) return value;
    }
    throw Overrun{};
  }
  // A number below `limit`: an index into a table of that size, or a count bounded by it.
  std::size_t below(std::size_t limit) {
    const std::uint64_t value = number();
    if (value >= limit) throw Overrun{};
    return static_cast<std::size_t>(value);
  }
  float real32() {
    float value;
    std::memcpy(&value, take(sizeof value), sizeof value);
    return value;
  }
  double real64() {
    double value;
    std::memcpy(&value, take(sizeof value), sizeof value);
    return value;
  }
  std::string_view text() {
    const std::size_t size = below(left() + 1);
    return {take(size), size};
  }
  const char* take(std::size_t size) {
    if (size > left()) throw Overrun{};
    const char* begin = at_;
    at_ += size;
    return begin;
  }

 private:
  const char* at_;
  const char* end_;
};

}  // namespace scenefile
