// A text broken into lines for one width, and the cache of such wraps that a Measure keeps, so
// that laying out an unchanged page again measures no text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "look/look.hpp"

namespace draw {

struct WrappedLine {
  std::string text;
  float width = 0;
  // Where the line starts, in line heights from the top: paragraph gaps count half a line.
  float top = 0;
};

struct WrappedText {
  std::vector<WrappedLine> lines;
  // The text's height in line heights.
  float height = 0;
};

// Wraps by text, size, weight and width; dropped whole when it grows past its bound, which only
// a long run over many different pages reaches.
class WrapCache {
 public:
  static constexpr std::size_t max_entries = 4096;

  std::shared_ptr<const WrappedText> find(const std::string& text, float size, look::Weight weight,
                                          float width) const;
  void put(const std::string& text, float size, look::Weight weight, float width,
           std::shared_ptr<const WrappedText> wrapped);
  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  static std::string key(const std::string& text, float size, look::Weight weight, float width);
  std::unordered_map<std::string, std::shared_ptr<const WrappedText>> entries_;
};

}  // namespace draw
