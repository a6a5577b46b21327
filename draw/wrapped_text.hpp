// A text broken into lines for one width, and the cache of such wraps that a Measure keeps, so
// that laying out an unchanged page again measures no text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

// Wraps by text, size, weight and width, found by a hash of them, so that a look-up copies no
// text; the entry keeps its text to tell a hash's two texts apart. Past either bound the least
// recently used wraps go, so that paging through a long guide keeps the pages read last.
class WrapCache {
 public:
  static constexpr std::size_t max_entries = 4096;
  // The texts kept, with their lines: 16 MiB.
  static constexpr std::size_t max_bytes = std::size_t{16} << 20;

  // Marks a wrap found as the most recently used.
  std::shared_ptr<const WrappedText> find(std::string_view text, float size, look::Weight weight,
                                          float width);
  void put(std::string_view text, float size, look::Weight weight, float width,
           std::shared_ptr<const WrappedText> wrapped);
  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return entries_.weight(); }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    std::string text;
    float size;
    look::Weight weight;
    float width;
    std::shared_ptr<const WrappedText> wrapped;

    bool is(std::string_view text, float size, look::Weight weight, float width) const;
  };

  static std::uint64_t key(std::string_view text, float size, look::Weight weight, float width);

  // Weighed in bytes.
  Lru<Entry, std::uint64_t> entries_{max_entries, max_bytes};
};

}  // namespace draw
