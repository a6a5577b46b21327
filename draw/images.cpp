/*
 * Decodes PNG files into surfaces owned by this object and keeps a running total of their pixels.
 * load() refuses an image by its header before decoding it, and adds to the map and the total only
 * once decoding has succeeded, so a failure changes neither.
 */
#include "draw/images.hpp"

#include <SDL_image.h>

#include <stdexcept>

#include "draw/png_check.hpp"

namespace draw {

Images::~Images() {
  for (auto& [path, surface] : surfaces_) SDL_FreeSurface(surface);
}

SDL_Surface* Images::load(const std::string& path) {
  // Comes before the limits, so a known image is still returned when the map is full.
  if (SDL_Surface* known = find(path)) return known;
  if (surfaces_.size() >= max_images) {
    throw std::runtime_error("more than " + std::to_string(max_images) + " images in a scene");
  }
  const std::string bytes = read_image_file(path);
  // A file cut short would leave libpng reading past its end, or a picture decoded in part.
  const PngHeader header = check_png(bytes);
  const std::uint64_t pixels = std::uint64_t(header.width) * std::uint64_t(header.height);
  // An image that lands exactly on the limit passes: one of 8192 by 8192 fills it alone.
  if (pixels_ + pixels > max_pixels) {
    throw std::runtime_error("the images of a scene hold at most " + std::to_string(max_pixels) +
                             " pixels in all");
  }
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!memory) throw std::runtime_error(SDL_GetError());
  SDL_Surface* surface = IMG_LoadPNG_RW(memory);
  SDL_RWclose(memory);
  if (!surface) throw std::runtime_error(IMG_GetError());
  surfaces_.emplace(path, surface);
  pixels_ += pixels;
  return surface;
}

SDL_Surface* Images::find(std::string_view path) const {
  auto it = surfaces_.find(path);
  return it == surfaces_.end() ? nullptr : it->second;
}

void Images::keep_only(const std::function<bool(std::string_view path)>& keep) {
  std::erase_if(surfaces_, [&](const auto& entry) {
    if (keep(entry.first)) return false;
    // Must come before the surface is freed, as its size is read here.
    pixels_ -= std::uint64_t(entry.second->w) * std::uint64_t(entry.second->h);
    SDL_FreeSurface(entry.second);
    return true;
  });
}

}  // namespace draw
