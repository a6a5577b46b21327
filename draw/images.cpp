/*
 * Holds a scene's decoded pictures by path and counts their pixels against the limits. load()
 * decodes a PNG and add() copies ready pixels; both hand back a surface already held under the
 * path, and otherwise ask check_room() before making one. surfaces_ and pixels_ change together,
 * here and in keep_only(). Callers get bare pointers, which are good until keep_only() drops the
 * image or the Images object goes.
 */
#include "draw/images.hpp"

#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "draw/png_check.hpp"

namespace draw {

std::optional<look::Colour> ink_of(SDL_Surface* image) {
  // RGBA32 puts the bytes in the order red, green, blue, opacity on any machine, which the
  // indexing below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return std::nullopt;
  double sum[3] = {0, 0, 0}, weight = 0;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const std::uint8_t* p = row + 4 * x;
      if (p[3] < 128) continue;
      for (int c = 0; c < 3; ++c) sum[c] += p[c] * double(p[3]);
      weight += p[3];
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  if (weight == 0) return std::nullopt;
  // Reds of 200 at opacity 255 and 100 at 128 give 63800 / 383 = 166.6, rounded to 167. The test
  // above keeps this from dividing by zero.
  auto mean = [&](int c) { return static_cast<std::uint8_t>(sum[c] / weight + 0.5); };
  return look::Colour{mean(0), mean(1), mean(2), 255};
}

Images::~Images() {
  for (auto& [path, surface] : surfaces_) SDL_FreeSurface(surface);
}

// Room is for one more image, so 256 held is already full, while a pixel total of exactly
// max_pixels still passes.
void Images::check_room(std::uint64_t pixels) const {
  if (surfaces_.size() >= max_images) {
    throw std::runtime_error("more than " + std::to_string(max_images) + " images in a scene");
  }
  if (pixels_ + pixels > max_pixels) {
    throw std::runtime_error("the images of a scene hold at most " + std::to_string(max_pixels) +
                             " pixels in all");
  }
}

SDL_Surface* Images::load(const std::string& path) {
  if (SDL_Surface* known = find(path)) return known;
  // With no pixels to add yet, this tests the number of images, before the file is read.
  check_room(0);
  const std::string bytes = read_image_file(path);
  // A file cut short would leave libpng reading past its end, or a picture decoded in part.
  const PngHeader header = check_png(bytes);
  const std::uint64_t pixels = std::uint64_t(header.width) * std::uint64_t(header.height);
  // The size comes from the header, so a picture past the limit is refused before it is decoded.
  check_room(pixels);
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!memory) throw std::runtime_error(SDL_GetError());
  SDL_Surface* surface = IMG_LoadPNG_RW(memory);
  // IMG_LoadPNG_RW leaves the reader open, so it is closed here whether or not the decoding
  // worked.
  SDL_RWclose(memory);
  if (!surface) throw std::runtime_error(IMG_GetError());
  surfaces_.emplace(path, surface);
  pixels_ += pixels;
  return surface;
}

SDL_Surface* Images::add(const std::string& path, int width, int height, std::string_view rgba) {
  if (SDL_Surface* known = find(path)) return known;
  if (width <= 0 || height <= 0 ||
      rgba.size() != std::uint64_t(width) * std::uint64_t(height) * 4) {
    throw std::runtime_error("the pixels do not make a picture of " + std::to_string(width) +
                             " x " + std::to_string(height));
  }
  const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
  check_room(pixels);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw std::runtime_error(SDL_GetError());
  const std::size_t row = std::size_t(width) * 4;
  // Copied row by row, since a surface's pitch may be wider than the row's own bytes.
  for (int y = 0; y < height; ++y) {
    std::memcpy(static_cast<char*>(surface->pixels) + std::size_t(y) * surface->pitch,
                rgba.data() + std::size_t(y) * row, row);
  }
  surfaces_.emplace(path, surface);
  pixels_ += pixels;
  return surface;
}

// Drops the padding at the ends of rows: a 2 x 3 picture gives 24 bytes whatever its pitch, the
// length add() checks for.
std::string Images::rgba(std::string_view path) const {
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(find(path), SDL_PIXELFORMAT_RGBA32, 0);
  if (!converted) throw std::runtime_error(SDL_GetError());
  const std::size_t row = std::size_t(converted->w) * 4;
  std::string pixels;
  pixels.reserve(row * std::size_t(converted->h));
  for (int y = 0; y < converted->h; ++y) {
    pixels.append(static_cast<const char*>(converted->pixels) + std::size_t(y) * converted->pitch,
                  row);
  }
  SDL_FreeSurface(converted);
  return pixels;
}

SDL_Surface* Images::find(std::string_view path) const {
  auto it = surfaces_.find(path);
  return it == surfaces_.end() ? nullptr : it->second;
}

void Images::keep_only(const std::function<bool(std::string_view path)>& keep) {
  std::erase_if(surfaces_, [&](const auto& entry) {
    if (keep(entry.first)) return false;
    // The size is read from the surface, so its share has to be given back before the surface is
    // freed.
    pixels_ -= std::uint64_t(entry.second->w) * std::uint64_t(entry.second->h);
    SDL_FreeSurface(entry.second);
    return true;
  });
}

}  // namespace draw
