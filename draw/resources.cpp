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
}

int Resources::pixels(float size) const {
  return std::max(1, static_cast<int>(std::lround(size * scale_)));
}

float Resources::text_width(std::string_view text, float size, look::Weight weight) {
  if (text.empty()) return 0;
  int w = 0, h = 0;
  std::string copy(text);
  if (TTF_SizeUTF8(fonts_.face(weight, pixels(size)), copy.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w) / scale_;
}

float Resources::line_height(float size, look::Weight weight) {
  return static_cast<float>(TTF_FontLineSkip(fonts_.face(weight, pixels(size)))) / scale_;
}

Measure::Size Resources::image_size(std::string_view path) {
  SDL_Surface* surface = images_.find(path);
  if (!surface) return {};
  return {static_cast<float>(surface->w), static_cast<float>(surface->h)};
}

}  // namespace draw
