// Textures of one renderer by what decides them (a text's string, size, weight, colour and
// scale; an image's path). An entry not used for a while is dropped, and so is the oldest when
// the cache is full, so that it stays bounded over a long run.
#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace draw {

struct Texture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};

class TextureCache {
 public:
  static constexpr std::size_t max_entries = 1024;
  // Paints after which an unused entry goes.
  static constexpr std::uint64_t max_idle = 600;

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture for `key`, made from the surface `make` returns (taken and freed) when it is
  // not cached; an empty Texture when `make` gives nothing.
  Texture get(const std::string& key, const std::function<SDL_Surface*()>& make);
  // Called once a paint: ages the entries and drops the idle ones.
  void next_paint();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Texture texture;
    std::uint64_t used = 0;
  };
  void drop_oldest();

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t paint_ = 0;
};

}  // namespace draw
