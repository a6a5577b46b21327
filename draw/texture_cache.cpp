/*
 * Looks textures up by key, makes the absent ones and destroys those that go. The cache owns them,
 * so removals run through drop_least_recent(), which calls SDL_DestroyTexture. next_paint()
 * advances the count that get() stamps on entries to tell the idle ones.
 */
#include "draw/texture_cache.hpp"

namespace draw {
namespace {

std::uint64_t area(const Texture& t) { return std::uint64_t(t.w) * std::uint64_t(t.h); }

}  // namespace

TextureCache::~TextureCache() {
  while (!entries_.empty()) drop_least_recent();
}

Texture TextureCache::get(const std::string& key, const std::function<SDL_Surface*()>& make) {
  if (Entry* found = entries_.find(key)) {
    found->used = paint_;
    return found->texture;
  }
  SDL_Surface* surface = make();
  if (!surface) return {};
  Texture made{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!made.texture) return {};
  SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
  while (!entries_.empty() && !entries_.fits(area(made))) drop_least_recent();
  entries_.add(key, Entry{made, paint_}, area(made));
  return made;
}

void TextureCache::next_paint() {
  ++paint_;
  // Entries stand in order of use, so the first one still fresh ends the loop: an entry last used
  // in paint 100 stays through paint 700 and goes at 701.
  while (!entries_.empty() && paint_ - entries_.least_recent().used > max_idle) {
    drop_least_recent();
  }
}

void TextureCache::drop_least_recent() {
  SDL_DestroyTexture(entries_.pop_least_recent().texture.texture);
}

}  // namespace draw
