// Textures of one renderer by what decides them (a text's string, size, weight, colour and
// scale; an image's path). An entry not used for a while is dropped, and the least recently used
// go first when the cache passes its count or its pixels, so that it stays bounded over a long
// run.
#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <functional>
#include <string>

#include "draw/lru.hpp"

namespace draw {

struct Texture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};

class TextureCache {
 public:
  static constexpr std::size_t max_entries = 1024;
  // Four bytes a pixel: 64 MiB.
  static constexpr std::uint64_t max_pixels = std::uint64_t{16} << 20;
  // Paints after which an unused entry goes.
  static constexpr std::uint64_t max_idle = 600;

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture for `key`, made from the surface `make` returns (taken and freed) when it is
  // not cached; an empty Texture when `make` gives nothing. Valid until the next get().
  Texture get(const std::string& key, const std::function<SDL_Surface*()>& make);
  // Called once a paint: ages the entries and drops the idle ones.
  void next_paint();
  std::size_t size() const { return entries_.size(); }
  std::uint64_t pixels() const { return entries_.weight(); }

 private:
  struct Entry {
    Texture texture;
    // The paint that last used it.
    std::uint64_t used = 0;
  };
  void drop_least_recent();

  SDL_Renderer* renderer_;
  // Weighed in pixels.
  Lru<Entry> entries_{max_entries, max_pixels};
  std::uint64_t paint_ = 0;
};

}  // namespace draw
