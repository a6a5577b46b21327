#include "draw/wrap.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

namespace draw {
namespace {

constexpr std::string_view bullet = "\u2022 ";

// Bytes of the UTF-8 sequence that starts with `lead`; a stray continuation byte counts alone.
std::size_t sequence_length(unsigned char lead) {
  if (lead >= 0xf0) return 4;
  if (lead >= 0xe0) return 3;
  if (lead >= 0xc0) return 2;
  return 1;
}

class LineBreaker {
 public:
  LineBreaker(float width, float size, look::Weight weight, Measure& measure, WrappedText& out)
      : width_(width), size_(size), weight_(weight), measure_(measure), out_(out) {}

  void paragraph_line(std::string_view source) {
    if (source.starts_with(bullet)) hang_ = measure(bullet);
    for (std::size_t start = 0; start <= source.size();) {
      std::size_t end = source.find(' ', start);
      if (end == std::string_view::npos) end = source.size();
      if (end > start) word(source.substr(start, end - start));
      start = end + 1;
    }
    finish_line();
    hang_ = indent_ = 0;
  }

  void gap() {
    if (!out_.lines.empty()) pending_gap_ = true;
  }

 private:
  float measure(std::string_view text) { return measure_.text_width(text, size_, weight_); }
  // The room on the line being filled.
  float room() const { return width_ - indent_; }

  // A line's width is close to the sum of its words' and spaces' widths: each is rounded to
  // whole pixels, a glyph may overhang its advance, and a pair across a space may kern, each by
  // a pixel or two at most. So the sum decides wherever it is clear of the edge by that much for
  // each word, and only a line near the edge is shaped whole; a line is shaped whole once more
  // for its exact width when it is done.
  void word(std::string_view w) {
    const float word_width = measure(w);
    out_.widest_word = std::max(out_.widest_word, word_width + hang_);
    if (!line_.empty()) {
      const float estimate = line_width_ + space_width() + word_width;
      const float slack = 2.0f * static_cast<float>(words_ + 1);
      if (estimate <= room() - slack) {
        append(w, estimate, false);
        return;
      }
      if (estimate <= room() + slack) {
        const float exact = measure(line_ + ' ' + std::string(w));
        if (exact <= room()) {
          append(w, exact, true);
          return;
        }
      }
      finish_line();
    }
    if (word_width <= room()) {
      line_ = w;
      line_width_ = word_width;
      line_exact_ = true;
      words_ = 1;
      return;
    }
    break_word(w);
  }

  void append(std::string_view w, float width, bool exact) {
    line_ += ' ';
    line_ += w;
    line_width_ = width;
    line_exact_ = exact;
    ++words_;
  }

  float space_width() {
    if (space_width_ < 0) space_width_ = measure(" ");
    return space_width_;
  }

  // A word wider than the line: as many characters a line as fit, at least one.
  void break_word(std::string_view w) {
    std::size_t pos = 0;
    while (pos < w.size()) {
      std::size_t end = pos + std::min(sequence_length(w[pos]), w.size() - pos);
      float fitted = measure(w.substr(pos, end - pos));
      while (end < w.size()) {
        std::size_t next = end + std::min(sequence_length(w[end]), w.size() - end);
        float next_width = measure(w.substr(pos, next - pos));
        if (next_width > room()) break;
        end = next;
        fitted = next_width;
      }
      line_ = w.substr(pos, end - pos);
      line_width_ = fitted;
      line_exact_ = true;
      words_ = 1;
      pos = end;
      if (pos < w.size()) finish_line();
    }
  }

  void finish_line() {
    if (line_.empty()) return;
    if (!line_exact_) line_width_ = measure(line_);
    if (pending_gap_) top_ += 0.5f;
    pending_gap_ = false;
    out_.lines.push_back({std::move(line_), line_width_, top_, indent_});
    indent_ = hang_;
    top_ += 1;
    out_.height = top_;
    line_.clear();
    line_width_ = 0;
    words_ = 0;
  }

  float width_, size_;
  look::Weight weight_;
  Measure& measure_;
  WrappedText& out_;
  std::string line_;
  float line_width_ = 0;
  // Whether line_width_ was measured on the whole line, or summed.
  bool line_exact_ = true;
  std::size_t words_ = 0;
  // Measured when first needed; negative till then.
  float space_width_ = -1;
  float top_ = 0;
  bool pending_gap_ = false;
  // This paragraph's indent for its lines after the first, and the indent of the line being
  // filled.
  float hang_ = 0;
  float indent_ = 0;
};

}  // namespace

WrappedText wrap_text(const std::string& text, float width, float size, look::Weight weight,
                      Measure& measure) {
  WrappedText out;
  LineBreaker breaker(width, size, weight, measure, out);
  std::string_view rest = text;
  while (true) {
    std::size_t end = rest.find('\n');
    std::string_view source = rest.substr(0, end);
    if (source.find_first_not_of(' ') == std::string_view::npos) {
      breaker.gap();
    } else {
      breaker.paragraph_line(source);
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return out;
}

std::shared_ptr<const WrappedText> wrap_cached(const std::string& text, float width, float size,
                                               look::Weight weight, Measure& measure) {
  WrapCache& cache = measure.wrap_cache();
  if (auto found = cache.find(text, size, weight, width)) return found;
  auto wrapped = std::make_shared<const WrappedText>(wrap_text(text, width, size, weight, measure));
  cache.put(text, size, weight, width, wrapped);
  return wrapped;
}

}  // namespace draw
