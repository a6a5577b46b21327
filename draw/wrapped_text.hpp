// A text broken into lines for one width, and the cache of such wraps that a Measure keeps, so
// that laying out an unchanged page again measures no text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "draw/lru.hpp"
#include "look/look.hpp"

namespace draw {

struct WrappedLine {
  std::string text;
  float width = 0;
  // Where the line starts, in line heights from the top: paragraph gaps count half a line.
  float top = 0;
  // Pixels in from the text's left edge: the lines after the first of a bullet hang under its
  // words, not under the bullet.
  float indent = 0;
};

struct WrappedText {
  std::vector<WrappedLine> lines;
  // The text's height in line heights.
  float height = 0;
  // The widest of its words; above the wrap's width, that word was broken across lines.
  float widest_word = 0;
};

// Wraps by text, size, weight and width. Past either bound the least recently used wraps go, so
// that paging through a long guide keeps the pages read last.
class WrapCache {
 public:
  static constexpr std::size_t max_entries = 4096;
  // The texts kept, as keys and as lines: 16 MiB.
  static constexpr std::size_t max_bytes = std::size_t{16} << 20;

  // Marks a wrap found as the most recently used.
  std::shared_ptr<const WrappedText> find(const std::string& text, float size, look::Weight weight,
                                          float width);
  void put(const std::string& text, float size, look::Weight weight, float width,
           std::shared_ptr<const WrappedText> wrapped);
  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return entries_.weight(); }
  void clear() { entries_.clear(); }

 private:
  static std::string key(const std::string& text, float size, look::Weight weight, float width);

  // Weighed in bytes.
  Lru<std::shared_ptr<const WrappedText>> entries_{max_entries, max_bytes};
};

}  // namespace draw
