// Bytes written and read in the compiled scene's encoding: unsigned numbers as LEB128, floats
// and doubles as their little-endian bits, texts as a length and their bytes, and texts that
// recur (a look's text in both themes, a label that says what the text says) once, later by
// their place among those already read. The reader checks
// every read against the end and reports running past it, so that no file it is given, however
// cut or changed, makes it read outside its bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace scenefile {

static_assert(std::endian::native == std::endian::little,
              "the compiled scene is read and written as the machine lays numbers out");

// Two runs of bytes, joined at the end: the numbers, and the texts (with raw bytes such as
// pixels), so that each compresses among its own kind when the file is sent compressed.
class ByteWriter {
 public:
  void byte(std::uint8_t value) { numbers_.push_back(static_cast<char>(value)); }
  void number(std::uint64_t value) {
    while (value >= 0x80) {
      byte(static_cast<std::uint8_t>(value | 0x80));
      value >>= 7;
    }
    byte(static_cast<std::uint8_t>(value));
  }
  void real(float value) { numbers_.append(reinterpret_cast<const char*>(&value), sizeof value); }
  void real(double value) { numbers_.append(reinterpret_cast<const char*>(&value), sizeof value); }
  void text(std::string_view value) {
    number(value.size());
    texts_.append(value);
  }
  // A text that may recur: the first time 0 and the text, then the place of its first time + 1.
  void shared_text(std::string_view value) {
    auto [at, added] = shared_.emplace(std::string(value), shared_.size());
    number(added ? 0 : at->second + 1);
    if (added) text(value);
  }
  void raw(const void* data, std::size_t size) {
    texts_.append(static_cast<const char*>(data), size);
  }
  // Both runs, as a key that two writers share only when they wrote the same (from the same
  // shared texts before).
  std::string key() const { return std::to_string(numbers_.size()) + ':' + numbers_ + texts_; }
  // The size of the numbers, then the numbers, then the texts.
  std::string take() const {
    ByteWriter size;
    size.number(numbers_.size());
    return size.numbers_ + numbers_ + texts_;
  }

 private:
  std::string numbers_;
  std::string texts_;
  std::unordered_map<std::string, std::size_t> shared_;
};

class ByteReader {
 public:
  // What a read that runs past the end, or a number too large for its place, throws; the
  // compiled scene's reader turns it into a SceneError naming the file.
  struct Overrun {};

  // `bytes` as ByteWriter::take() joins them; bytes that do not begin with the size of their
  // numbers read as nothing, so that the first read throws.
  explicit ByteReader(std::string_view bytes)
      : at_(bytes.data()), end_(at_ + bytes.size()), begin_(at_), texts_(at_), texts_end_(at_) {
    try {
      const std::size_t numbers = below(left() + 1);
      texts_ = at_ + numbers;
      texts_end_ = end_;
      end_ = texts_;
    } catch (const Overrun&) {
      at_ = end_ = texts_ = texts_end_;
    }
    begin_ = at_;
  }

  bool done() const { return at_ == end_ && texts_ == texts_end_; }
  // The bytes still to read, numbers and texts.
  std::size_t left() const {
    return static_cast<std::size_t>((end_ - at_) + (texts_end_ - texts_));
  }
  // How far the numbers have been read.
  std::size_t offset() const { return static_cast<std::size_t>(at_ - begin_); }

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
    std::memcpy(&value, numbers(sizeof value), sizeof value);
    return value;
  }
  double real64() {
    double value;
    std::memcpy(&value, numbers(sizeof value), sizeof value);
    return value;
  }
  std::string_view text() {
    const std::size_t size = below(left() + 1);
    return {take(size), size};
  }
  // What ByteWriter::shared_text() wrote. Each text kept here took a number of its own, so the
  // list grows no faster than the bytes read.
  std::string_view shared_text() {
    if (const std::size_t at = below(shared_.size() + 1)) return shared_[at - 1];
    return shared_.emplace_back(text());
  }
  // Raw bytes from the texts.
  const char* take(std::size_t size) {
    if (size > static_cast<std::size_t>(texts_end_ - texts_)) throw Overrun{};
    const char* begin = texts_;
    texts_ += size;
    return begin;
  }

 private:
  const char* numbers(std::size_t size) {
    if (size > static_cast<std::size_t>(end_ - at_)) throw Overrun{};
    const char* begin = at_;
    at_ += size;
    return begin;
  }

  const char* at_;
  const char* end_;
  const char* begin_;
  const char* texts_;
  const char* texts_end_;
  std::vector<std::string_view> shared_;
};

}  // namespace scenefile
