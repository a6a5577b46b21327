// The wrap and texture caches stay within their bounds by dropping the least recently used
// entries: what was used last survives a full cache, and a large texture pushes out old ones.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "draw/texture_cache.hpp"
#include "draw/wrapped_text.hpp"

namespace {

std::shared_ptr<const draw::WrappedText> wrap_of(const std::string& text) {
  auto w = std::make_shared<draw::WrappedText>();
  w->lines.push_back({text, 10, 0});
  return w;
}

// Looking up "0" in the full cache leaves "1" as the oldest entry, so putting "new" must drop "1"
// and nothing else.
TEST(WrapCache, AFullCacheDropsTheLeastRecentlyUsed) {
  draw::WrapCache cache;
  const auto weight = look::Weight::regular;
  for (std::size_t i = 0; i < draw::WrapCache::max_entries; ++i) {
    cache.put(std::to_string(i), 16, weight, 100, wrap_of(std::to_string(i)));
  }
  ASSERT_NE(cache.find("0", 16, weight, 100), nullptr);  // now the most recent
  cache.put("new", 16, weight, 100, wrap_of("new"));
  EXPECT_EQ(cache.size(), draw::WrapCache::max_entries);
  EXPECT_NE(cache.find("0", 16, weight, 100), nullptr);
  EXPECT_EQ(cache.find("1", 16, weight, 100), nullptr) << "the least recently used went";
  EXPECT_NE(cache.find("2", 16, weight, 100), nullptr);
  EXPECT_NE(cache.find("new", 16, weight, 100), nullptr);
}

TEST(WrapCache, AWrapIsFoundOnlyForItsTextSizeWeightAndWidth) {
  draw::WrapCache cache;
  const auto regular = look::Weight::regular;
  cache.put("Week 12", 16, regular, 100, wrap_of("Week 12"));
  ASSERT_NE(cache.find("Week 12", 16, regular, 100), nullptr);
  EXPECT_EQ(cache.find("Week 13", 16, regular, 100), nullptr);
  EXPECT_EQ(cache.find("Week 12", 17, regular, 100), nullptr);
  EXPECT_EQ(cache.find("Week 12", 16, look::Weight::bold, 100), nullptr);
  EXPECT_EQ(cache.find("Week 12", 16, regular, 101), nullptr);
  // Size and width swapped: the key must keep the two apart, not merely hold the same numbers.
  EXPECT_EQ(cache.find("Week 12", 100, regular, 16), nullptr);
}

TEST(WrapCache, LongTextsAreBoundedInBytes) {
  draw::WrapCache cache;
  // 400 keys of just over 60000 bytes come to more than 24 million bytes before their wraps are
  // counted, so the byte bound has to drop entries. It is checked after each put, not only at the
  // end.
  const std::string long_text(60000, 'x');
  for (int i = 0; i < 400; ++i) {
    std::string text = std::to_string(i) + long_text;
    cache.put(text, 16, look::Weight::regular, 100, wrap_of(text));
    ASSERT_LE(cache.bytes(), draw::WrapCache::max_bytes);
  }
  EXPECT_LT(cache.size(), 400u);
  EXPECT_NE(cache.find("399" + long_text, 16, look::Weight::regular, 100), nullptr);
}

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    cache = std::make_unique<draw::TextureCache>(renderer);
  }
  // The cache goes first, while the renderer its textures belong to still exists; the surface goes
  // last because the software renderer draws into it.
  void TearDown() override {
    cache.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
  // `made` rises only when the cache calls the function, that is on a miss, so comparing counts
  // tells a kept texture from one made again.
  draw::Texture get(const std::string& key, int w = 2, int h = 2) {
    return cache->get(key, [&] {
      ++made;
      return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    });
  }
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<draw::TextureCache> cache;
  int made = 0;
};

TEST_F(TextureCacheTest, AFullCacheDropsTheLeastRecentlyUsed) {
  for (std::size_t i = 0; i < draw::TextureCache::max_entries; ++i) get(std::to_string(i));
  get("0");
  get("new");
  EXPECT_EQ(cache->size(), draw::TextureCache::max_entries);
  // The kept ones are asked for first, since making "1" again in a full cache pushes out another
  // entry.
  int before = made;
  get("0");
  get("2");
  EXPECT_EQ(made, before) << "the ones used since stayed";
  get("1");
  EXPECT_EQ(made, before + 1) << "the least recently used went";
}

TEST_F(TextureCacheTest, PixelsAreBoundedAndIdleEntriesGo) {
  get("small");
  get("half", 4096, 2048);
  get("nearly half", 4096, 2047);
  // 4 + 4096 x 2048 + 4096 x 2047 = 16773124 pixels still fit. Another 4096 x 4 would make
  // 16789508, and dropping the 4 pixels of "small" is not enough, so "half" goes too.
  EXPECT_EQ(cache->pixels(), 4 + 4096u * 4095u);
  get("one more", 4096, 4);
  EXPECT_LE(cache->pixels(), draw::TextureCache::max_pixels);
  EXPECT_EQ(cache->size(), 2u) << "the oldest went, the small one and the first half";
  // The loop includes its bound, so this is one paint more than max_idle with no texture used in
  // between.
  for (std::uint64_t i = 0; i <= draw::TextureCache::max_idle; ++i) cache->next_paint();
  get("one more", 4096, 4);
  EXPECT_EQ(cache->size(), 1u);
}

}  // namespace
