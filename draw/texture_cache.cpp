#include "draw/texture_cache.hpp"

#include <algorithm>

namespace draw {

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture.texture);
}

Texture TextureCache::get(const std::string& key, const std::function<SDL_Surface*()>& make) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.used = paint_;
    return it->second.texture;
  }
  SDL_Surface* surface = make();
  if (!surface) return {};
  Texture made{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!made.texture) return {};
  SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
  if (entries_.size() >= max_entries) drop_oldest();
  entries_[key] = {made, paint_};
  return made;
}

void TextureCache::next_paint() {
  ++paint_;
  std::erase_if(entries_, [&](auto& entry) {
    if (paint_ - entry.second.used <= max_idle) return false;
    SDL_DestroyTexture(entry.second.texture.texture);
    return true;
  });
}

void TextureCache::drop_oldest() {
  auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                 [](auto& a, auto& b) { return a.second.used < b.second.used; });
  SDL_DestroyTexture(oldest->second.texture.texture);
  entries_.erase(oldest);
}

}  // namespace draw
