// The fonts and images of a front end, measured for layout: text is measured at the pixel size
// it is drawn at (logical size times the window's scale), so that layout and drawing agree.
#pragma once

#include <optional>
#include <string>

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

  Fonts& fonts() { return fonts_; }
  Images& images() { return images_; }

 private:
  float scale_;
  Fonts fonts_;
  Images images_;
};

}  // namespace draw
