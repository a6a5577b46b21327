// A small scene painted into a PNG with no display: the card's fill where it lies, text pixels
// in the text box, nothing drawn outside a scroller's clip, and the pixel scale.
#include "draw/offscreen.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
  Surface render(float scale, bool press_card = false, bool focus_card = false,
                 look::Theme theme = look::Theme::light) {
    looks.set_theme(theme);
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

// The border covers the box's own edge pixels on all four sides at every scale, with nothing of
// it outside the box and its rounded corners left to the page.
TEST_F(Offscreen, BorderLiesOnTheBoxEdgesAtEveryScale) {
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    Surface png = render(static_cast<float>(scale));
    ASSERT_TRUE(png);
    const draw::Rect& r = box(screen, "framed").rect;
    auto px = [&](float v) { return static_cast<int>(std::lround(v * scale)); };
    const int left = px(r.x), top = px(r.y);
    const int right = px(r.x + r.w) - 1, bottom = px(r.y + r.h) - 1;
    const int mid_x = (left + right) / 2, mid_y = (top + bottom) / 2;
    struct Probe {
      const char* where;
      int x, y;
      int r, g, b;
    };
    const Probe probes[] = {
        {"top border", mid_x, top, 0, 0, 0},
        {"bottom border", mid_x, bottom, 0, 0, 0},
        {"left border", left, mid_y, 0, 0, 0},
        {"right border", right, mid_y, 0, 0, 0},
        {"fill inside the top border", mid_x, top + scale, 0xff, 0xff, 0xff},
        {"fill inside the bottom border", mid_x, bottom - scale, 0xff, 0xff, 0xff},
        {"fill inside the left border", left + scale, mid_y, 0xff, 0xff, 0xff},
        {"page above", mid_x, top - 1, 0xfb, 0xfa, 0xf7},
        {"page below", mid_x, bottom + 1, 0xfb, 0xfa, 0xf7},
        {"page right", right + 1, mid_y, 0xfb, 0xfa, 0xf7},
        {"rounded corner", left, top, 0xfb, 0xfa, 0xf7},
    };
    for (const Probe& p : probes)
      EXPECT_TRUE(near(pixel(png.get(), p.x, p.y), p.r, p.g, p.b)) << p.where;
  }
}

// A value too small to reach a pixel at the chart's scale still shows as a bar, and the
// highlighted point's label is drawn under the axis, in the labels' colour.
TEST_F(Offscreen, ChartShowsEveryBarAndLabelsTheHighlight) {
  Surface png = render(1);
  ASSERT_TRUE(png);
  const draw::Rect& r = box(screen, "chart").content;
  const int x0 = static_cast<int>(r.x), x1 = static_cast<int>(r.x + r.w);
  const int y0 = static_cast<int>(r.y), y1 = static_cast<int>(r.y + r.h);
  // The bars stand on the axis: its row is the lowest with a pixel of the other bars.
  int axis = -1;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (near(pixel(png.get(), x, y), 0x5a, 0x8a, 0xb0)) axis = y;
    }
  }
  ASSERT_GT(axis, y0) << "the other bars drawn";
  int bar_rows = 0, bar_left = x1, bar_right = x0;
  for (int y = y0; y <= axis; ++y) {
    bool red = false;
    for (int x = x0; x < x1; ++x) {
      SDL_Color c = pixel(png.get(), x, y);
      if (c.r > 0xa0 && c.g < 0x60 && c.b < 0x60) {
        red = true;
        bar_left = std::min(bar_left, x);
        bar_right = std::max(bar_right, x);
      }
    }
    bar_rows += red;
  }
  EXPECT_GE(bar_rows, 2) << "the tiny highlighted bar is visible";
  int label_pixels = 0;
  for (int y = axis + 2; y < y1; ++y) {
    for (int x = bar_left; x <= bar_right; ++x) {
      label_pixels += near(pixel(png.get(), x, y), 0x52, 0x60, 0x6d);
    }
  }
  EXPECT_GT(label_pixels, 5) << "its label under it, in the labels' colour";
}

// The dark set: the window and the named page take their dark colours, a literal that the set
// restates changes and one that it does not stay as written; the chart's labels turn light.
TEST_F(Offscreen, DarkThemeDrawsTheDarkSet) {
  Surface light = render(1);
  Surface dark = render(1, false, false, look::Theme::dark);
  ASSERT_TRUE(light && dark);
  EXPECT_EQ(screen.window, (look::Colour{0x11, 0x14, 0x17, 255}));
  EXPECT_TRUE(near(pixel(dark.get(), 5, 5), 0x11, 0x14, 0x17));
  EXPECT_TRUE(near(pixel(dark.get(), 180, 60), 0x36, 0x70, 0x9c)) << "the card's literal, restated";
  EXPECT_TRUE(near(pixel(light.get(), 180, 60), 0x1d, 0x5f, 0x8c));
  const draw::Rect& words = box(screen, "words").content;
  bool ink = false;
  for (int x = static_cast<int>(words.x); x < static_cast<int>(words.x + words.w); ++x) {
    for (int y = static_cast<int>(words.y); y < static_cast<int>(words.y + words.h); ++y) {
      ink = ink || near(pixel(dark.get(), x, y), 0x1f, 0x29, 0x33);
    }
  }
  EXPECT_TRUE(ink) << "a literal that the dark set leaves alone";
  const draw::Rect& r = box(screen, "chart").content;
  int light_labels = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
      light_labels += near(pixel(dark.get(), x, y), 0xa9, 0xb3, 0xbd);
    }
  }
  EXPECT_GT(light_labels, 10) << "the axis numbers and labels in the dark chart_text";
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
  // In the dark theme a held button lightens: a darker shade would not show on a dark card.
  Surface dark = render(1, false, false, look::Theme::dark);
  Surface dark_pressed = render(1, true, false, look::Theme::dark);
  ASSERT_TRUE(dark && dark_pressed);
  SDL_Color night = pixel(dark.get(), 180, 60), held = pixel(dark_pressed.get(), 180, 60);
  EXPECT_GT(held.r + held.g + held.b, night.r + night.g + night.b + 20);
}

}  // namespace
