#include "draw/texture_cache.hpp"

namespace draw {
namespace {

std::uint64_t area(const Texture& t) { return std::uint64_t(t.w) * std::uint64_t(t.h); }

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture.texture);
}

Texture TextureCache::get(const std::string& key, const std::function<SDL_Surface*()>& make) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.used = paint_;
    order_.splice(order_.begin(), order_, it->second.place);
    return it->second.texture;
  }
  SDL_Surface* surface = make();
  if (!surface) return {};
  Texture made{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!made.texture) return {};
  SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
  while (!entries_.empty() &&
         (entries_.size() >= max_entries || pixels_ + area(made) > max_pixels)) {
    drop_least_recent();
  }
  auto [it, added] = entries_.emplace(key, Entry{made, paint_, {}});
  order_.push_front(&it->first);
  it->second.place = order_.begin();
  pixels_ += area(made);
  return made;
}

void TextureCache::next_paint() {
  ++paint_;
  while (!order_.empty() && paint_ - entries_.find(*order_.back())->second.used > max_idle) {
    drop_least_recent();
  }
}

void TextureCache::drop_least_recent() {
  auto it = entries_.find(*order_.back());
  SDL_DestroyTexture(it->second.texture.texture);
  pixels_ -= area(it->second.texture);
  order_.pop_back();
  entries_.erase(it);
}

}  // namespace draw
