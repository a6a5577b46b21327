/*
 * Measures text at its whole drawn pixel size and divides by the scale, so results are logical
 * pixels that match the drawing. Both the wrap cache and the short widths hold only for the
 * current scale, which set_scale guards.
 */
#include "draw/resources.hpp"

#include <SDL_surface.h>
#include <SDL_ttf.h>

#include <cmath>
#include <string>

namespace draw {

Resources::Resources(float scale, const std::optional<std::string>& font_file)
    : scale_(scale), fonts_(font_file) {}

void Resources::set_scale(float scale) {
  if (scale == scale_) return;
  scale_ = scale;
  wrap_cache().clear();
  short_widths_.clear();
}

// Size 12 at scale 1.5 gives 18; a size that rounds to 0 still gives 1.
int Resources::pixels(float size) const {
  return std::max(1, static_cast<int>(std::lround(size * scale_)));
}

// The colon ends the digits and the weight takes one character, so text that starts with a digit
// cannot be mistaken for part of the size.
std::string Resources::width_key(std::string_view text, int pixels, look::Weight weight) {
  std::string key = std::to_string(pixels);
  key += ':';
  key += static_cast<char>('0' + static_cast<int>(weight));
  key += text;
  return key;
}

float Resources::text_width(std::string_view text, float size, look::Weight weight) {
  if (text.empty()) return 0;
  const int px = pixels(size);
  std::string key;
  if (text.size() <= max_short_text) {
    key = width_key(text, px, weight);
    if (auto it = short_widths_.find(key); it != short_widths_.end()) {
      return static_cast<float>(it->second) / scale_;
    }
  }
  int w = 0, h = 0;
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  if (TTF_SizeUTF8(fonts_.face(weight, px), copy.c_str(), &w, &h) != 0) return 0;
  // The key is empty for texts over max_short_text bytes, which are measured anew each time; a
  // failed measurement is not kept either.
  if (!key.empty()) {
    if (short_widths_.size() >= max_short_widths) short_widths_.clear();
    short_widths_.emplace(std::move(key), w);
  }
  return static_cast<float>(w) / scale_;
}

float Resources::line_height(float size, look::Weight weight) {
  return static_cast<float>(TTF_FontLineSkip(fonts_.face(weight, pixels(size)))) / scale_;
}

// The image's own pixels, not divided by the scale; zero by zero when there is no surface.
Measure::Size Resources::image_size(std::string_view path) {
  SDL_Surface* surface = images_.find(path);
  if (!surface) return {};
  return {static_cast<float>(surface->w), static_cast<float>(surface->h)};
}

}  // namespace draw
