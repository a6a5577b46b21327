// A small scene painted into a PNG with no display: the card's fill where it lies, text pixels
// in the text box, nothing drawn outside a scroller's clip, and the pixel scale.
#include "draw/offscreen.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "draw/resources.hpp"
#include "front/scene_looks.hpp"
#include "tests/draw/layout_fixture.hpp"

namespace {

using testing_support::LayoutTest;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

SDL_Color pixel(SDL_Surface* s, int x, int y) {
  Uint32 value = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
  SDL_Color c;
  SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool near(SDL_Color c, int r, int g, int b) {
  return std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2;
}

class Offscreen : public LayoutTest {
 protected:
  Surface render(float scale, bool press_card = false, bool focus_card = false) {
    if (!engine.scene().find("page")) {
      std::ifstream in(GUIDE_SOURCE_DIR "/tests/draw/data/card.yaml");
      load({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
    viewport.scale = scale;
    draw::Resources resources(scale, std::nullopt);
    screen = draw::lay_out(engine.scene(), front::buttons_of(engine), looks, viewport, resources,
                           {}, {});
    std::string file = (dir.path() / "shot.png").string();
    draw::PaintState state;
    if (press_card) state.pressed = index(screen, "card");
    if (focus_card) state.focus = index(screen, "card");
    draw::render_png(screen, viewport, resources, file, state);
    Surface loaded(IMG_Load(file.c_str()));
    if (!loaded) {
      ADD_FAILURE() << IMG_GetError();
      return nullptr;
    }
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  draw::Screen screen;
};

TEST_F(Offscreen, PaintsFillTextAndClipsToTheScroller) {
  Surface png = render(1);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->w, 360);
  ASSERT_EQ(png->h, 640);
  EXPECT_TRUE(near(pixel(png.get(), 5, 5), 0xfb, 0xfa, 0xf7)) << "the page";
  EXPECT_TRUE(near(pixel(png.get(), 180, 60), 0x1d, 0x5f, 0x8c)) << "the card";
  EXPECT_TRUE(near(pixel(png.get(), 21, 21), 0xfb, 0xfa, 0xf7)) << "the card's rounded corner";

  const draw::Box& words = box(screen, "words");
  int dark = 0;
  for (int y = static_cast<int>(words.rect.y); y < words.rect.y + words.rect.h; ++y) {
    for (int x = static_cast<int>(words.rect.x); x < words.rect.x + words.rect.w; ++x) {
      SDL_Color c = pixel(png.get(), x, y);
      if (c.r < 0x80 && c.g < 0x80 && c.b < 0x80) ++dark;
    }
  }
  EXPECT_GT(dark, 50) << "text pixels in the text box";

  const draw::Box& window = box(screen, "window");
  int inside = static_cast<int>(window.rect.y + window.rect.h / 2);
  int below = static_cast<int>(window.rect.y + window.rect.h + 5);
  EXPECT_TRUE(near(pixel(png.get(), 180, inside), 0xe0, 0x20, 0x20)) << "the spill in its clip";
  EXPECT_TRUE(near(pixel(png.get(), 180, below), 0xfb, 0xfa, 0xf7)) << "nothing past the clip";
}

TEST_F(Offscreen, DrawsAtThePixelScale) {
  Surface png = render(2);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->w, 720);
  ASSERT_EQ(png->h, 1280);
  EXPECT_TRUE(near(pixel(png.get(), 2 * 30, 2 * 30), 0x1d, 0x5f, 0x8c));
  EXPECT_TRUE(near(pixel(png.get(), 2 * 10, 2 * 30), 0xfb, 0xfa, 0xf7));
}

TEST_F(Offscreen, PressedBoxIsDarkerAndTheFocusRingSitsOutsideIt) {
  // The card lies at 20, 20, 320 x 80.
  Surface plain = render(1);
  Surface pressed = render(1, true, false);
  Surface focused = render(1, false, true);
  ASSERT_TRUE(plain && pressed && focused);
  SDL_Color before = pixel(plain.get(), 180, 60), after = pixel(pressed.get(), 180, 60);
  EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b - 20);
  EXPECT_TRUE(near(pixel(pressed.get(), 5, 5), 0xfb, 0xfa, 0xf7)) << "only the card darkens";
  EXPECT_TRUE(near(pixel(focused.get(), 180, 18), 0x1d, 0x5f, 0x8c)) << "ring above the card";
  EXPECT_TRUE(near(pixel(plain.get(), 180, 18), 0xfb, 0xfa, 0xf7));
}

}  // namespace
