// What layout needs to know of fonts and images, so that it runs without a renderer: the width
// of a text in a style, a style's line height, and an image's natural size.
#pragma once

#include <string_view>

#include "draw/wrapped_text.hpp"
#include "look/look.hpp"

namespace draw {

class Measure {
 public:
  virtual ~Measure() = default;
  // Logical pixels for a text drawn at `size` logical pixels in `weight`.
  virtual float text_width(std::string_view text, float size, look::Weight weight) = 0;
  // The font's line height (ascent + descent + line gap) at `size`, before line spacing.
  virtual float line_height(float size, look::Weight weight) = 0;
  // The natural size of an image, in its own pixels; {0, 0} when it is not known.
  struct Size {
    float w = 0, h = 0;
  };
  virtual Size image_size(std::string_view path) = 0;

  // The wraps made with these metrics, kept with them so that no other metrics reuse them.
  WrapCache& wrap_cache() { return wrap_cache_; }

 private:
  WrapCache wrap_cache_;
};

}  // namespace draw
