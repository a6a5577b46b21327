// The fonts and images of a front end, measured for layout: text is measured at the pixel size
// it is drawn at (logical size times the window's scale), so that layout and drawing agree.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "draw/fonts.hpp"
#include "draw/images.hpp"
#include "draw/measure.hpp"

namespace draw {

class Resources final : public Measure {
 public:
  // Throws std::runtime_error when the font cannot be found or opened.
  Resources(float scale, const std::optional<std::string>& font_file);

  // The window's pixel scale; a change drops the wraps measured at the old one.
  void set_scale(float scale);
  float scale() const { return scale_; }
  // The pixel size a text of `size` logical pixels is drawn at.
  int pixels(float size) const;

  float text_width(std::string_view text, float size, look::Weight weight) override;
  float line_height(float size, look::Weight weight) override;
  Size image_size(std::string_view path) override;

  // The widths kept of short texts, and their bound.
  static constexpr std::size_t max_short_text = 24;
  static constexpr std::size_t max_short_widths = 16384;
  std::size_t short_widths() const { return short_widths_.size(); }

  Fonts& fonts() { return fonts_; }
  Images& images() { return images_; }

 private:
  // "PIXELS:" and the weight, then the text.
  static std::string width_key(std::string_view text, int pixels, look::Weight weight);

  float scale_;
  Fonts fonts_;
  Images images_;
  // The widths of short texts, in pixels: a wrap measures each word on its own, and prose
  // repeats its words. Cleared when full, and on a change of scale.
  std::unordered_map<std::string, int> short_widths_;
};

}  // namespace draw
