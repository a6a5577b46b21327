/*
 * Draws a screen's boxes in list order, so that later boxes land on top, then the focus ring over
 * them. paint() first stores the scale, theme and window rectangle that the other methods read, so
 * it has to run before them. Boxes are in logical pixels and are multiplied by scale_ only on the
 * way to SDL. Text and images come from the texture cache, while fills, borders and strokes are
 * drawn afresh in each paint.
 */
#include "draw/painter.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/ad_preview.hpp"
#include "draw/shapes.hpp"

namespace draw {
namespace {

// A held button darkens by day; on the dark theme's dark cards it lightens instead, or it
// would not show.
constexpr SDL_Color pressed_shade{0, 0, 0, 31};
constexpr SDL_Color dark_pressed_shade{255, 255, 255, 26};
// The ring is two rings, dark inside and white outside, so that it shows on light and dark
// backgrounds alike (a dark button on a dark header, say).
constexpr SDL_Color focus_colour{0x1d, 0x5f, 0x8c, 255};
constexpr SDL_Color focus_halo{255, 255, 255, 255};
constexpr float focus_width = 3, halo_width = 2;

SDL_Color sdl(look::Colour c) { return {c.r, c.g, c.b, c.a}; }

// The banner preview as a calm grey box in either theme: in the dark one it does not glare.
struct BannerColours {
  SDL_Color fill, border, ink;
};
constexpr BannerColours light_banner{
    {0xee, 0xee, 0xee, 255}, {0xb8, 0xb8, 0xb8, 255}, {0x5f, 0x6b, 0x7a, 255}};
constexpr BannerColours dark_banner{
    {0x2a, 0x2f, 0x35, 255}, {0x45, 0x4c, 0x55, 255}, {0xa9, 0xb3, 0xbd, 255}};

}  // namespace

void Painter::paint(const Screen& screen, const Viewport& viewport, const PaintState& state) {
  scale_ = viewport.scale;
  text_scale_ = viewport.text_scale;
  window_ = {0, 0, screen.width, screen.height};
  textures_.next_paint();
  theme_ = screen.theme;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, screen.window.r, screen.window.g, screen.window.b, 255);
  SDL_RenderClear(renderer_);
  // A page drawn over another (a week page over the week index) would have the software renderer
  // fill its pixels twice.
  std::vector<bool> hidden = hidden_under_opaque(screen);
  // `hidden` and state.pressed both count in screen.boxes, so hidden boxes are skipped and not
  // removed. An empty state.pressed equals no index.
  for (std::size_t i = 0; i < screen.boxes.size(); ++i) {
    if (!hidden[i]) box(screen.boxes[i], state.pressed == i);
  }
  if (state.focus && *state.focus < screen.boxes.size()) focus_ring(screen.boxes[*state.focus]);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// The layers go down in a fixed order: fill, border, text, image, chart, and the pressed shade
// over them. Ad parts return early, so they get no shade.
void Painter::box(const Box& b, bool pressed) {
  if (b.clip.empty()) return;
  clip_to(b.clip);
  if (b.ad != AdPart::none) {
    ad_part(b);
    return;
  }
  if (!b.look) return;
  const look::Look& lk = *b.look;
  SDL_FRect rect = pixels(b.rect);
  float radius = lk.radius * scale_;
  if (lk.fill) fill_rounded(renderer_, rect, radius, sdl(*lk.fill));
  if (lk.border > 0)
    stroke_rounded(renderer_, rect, radius, lk.border * scale_, sdl(lk.border_colour));
  if (!b.lines.empty()) text_lines(b);
  if (lk.image) image(b);
  if (lk.chart) chart(b);
  if (pressed) {
    fill_rounded(renderer_, rect, radius,
                 theme_ == look::Theme::dark ? dark_pressed_shade : pressed_shade);
  }
}

// Lines wholly outside the clip are skipped before a texture is made for them; one that just
// touches the edge is still drawn. A texture 22 pixels high in a spaced line of 30 is placed 4
// pixels down.
void Painter::text_lines(const Box& b) {
  const look::TextStyle& style = b.look->style;
  for (const TextLine& line : b.lines) {
    float top = b.content.y + line.y;
    if (top > b.clip.y + b.clip.h || top + b.line_height < b.clip.y) continue;
    Texture t = text_texture(line.text, b.text_size, style.weight, sdl(style.colour));
    if (!t.texture) continue;
    // The font's own line sits in the middle of the spaced line.
    copy_text(t, (b.content.x + line.x) * scale_,
              top * scale_ + (b.line_height * scale_ - t.h) / 2);
  }
}

void Painter::image(const Box& b) {
  const std::string& path = *b.look->image;
  Texture t = textures_.get("image:" + path, [&]() -> SDL_Surface* {
    SDL_Surface* surface = resources_.images().find(path);
    // The cache frees what it is given; the decoded image stays with Images.
    return surface ? SDL_DuplicateSurface(surface) : nullptr;
  });
  if (!t.texture) return;
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  SDL_FRect dest = pixels(b.content);
  SDL_RenderCopyF(renderer_, t.texture, nullptr, &dest);
}

// Two units meet here: `rect` is in real pixels for the shape calls, while `cx` and `cy` stay
// logical because text() scales them itself. The font sizes leave out text_scale_, so the preview
// does not grow with the reader's text.
void Painter::ad_part(const Box& b) {
  SDL_FRect rect = pixels(b.rect);
  float cx = b.rect.x + b.rect.w / 2, cy = b.rect.y + b.rect.h / 2;
  switch (b.ad) {
    case AdPart::banner: {
      const BannerColours& colours = theme_ == look::Theme::dark ? dark_banner : light_banner;
      fill_rounded(renderer_, rect, 0, colours.fill);
      stroke_rounded(renderer_, rect, 0, scale_, colours.border);
      const std::string label = banner_label(b);
      float size = 13;
      float h = resources_.line_height(size, look::Weight::regular);
      text(label, size, look::Weight::regular, colours.ink, cx, cy - h / 2, Anchor::center);
      break;
    }
    case AdPart::scrim:
      if (b.look && b.look->fill) fill_rounded(renderer_, rect, 0, sdl(*b.look->fill));
      break;
    case AdPart::interstitial: {
      fill_rounded(renderer_, rect, 0, {0x2b, 0x2f, 0x33, 255});
      // text() takes the top of a line, so lifting the title by its own height makes it end at the
      // centre; the second line starts 4 below.
      float title = resources_.line_height(24, look::Weight::bold);
      text(interstitial_title, 24, look::Weight::bold, {255, 255, 255, 255}, cx, cy - title,
           Anchor::center);
      text(interstitial_text, 16, look::Weight::regular, {0xcf, 0xd6, 0xdd, 255}, cx, cy + 4,
           Anchor::center);
      break;
    }
    case AdPart::close: {
      // The cross reaches 7 each way, so its tips lie about 9.9 from the centre, well within the
      // circle's radius of 18.
      constexpr float diameter = 36, arm = 7, stroke = 2.5f;
      Rect circle{cx - diameter / 2, cy - diameter / 2, diameter, diameter};
      fill_rounded(renderer_, pixels(circle), diameter / 2 * scale_, {255, 255, 255, 235});
      SDL_Color ink{0x2b, 0x2f, 0x33, 255};
      thick_line(renderer_, {(cx - arm) * scale_, (cy - arm) * scale_},
                 {(cx + arm) * scale_, (cy + arm) * scale_}, stroke * scale_, ink);
      thick_line(renderer_, {(cx + arm) * scale_, (cy - arm) * scale_},
                 {(cx - arm) * scale_, (cy + arm) * scale_}, stroke * scale_, ink);
      break;
    }
    case AdPart::none:
      break;
  }
}

// The box's own clip could cut off a ring that lies outside the box, so the whole window is the
// clip. The corner radius grows with the distance out, which keeps the curves parallel: 8 becomes
// 13 for the halo and 11 for the inner ring.
void Painter::focus_ring(const Box& b) {
  clip_to(window_);
  float corner = b.look ? b.look->radius : 0;
  auto ring = [&](float out, float width, SDL_Color colour) {
    Rect r{b.rect.x - out, b.rect.y - out, b.rect.w + 2 * out, b.rect.h + 2 * out};
    stroke_rounded(renderer_, pixels(r), (corner + out) * scale_, width * scale_, colour);
  };
  ring(focus_width + halo_width, halo_width, focus_halo);
  ring(focus_width, focus_width, focus_colour);
}

// On whole pixels: a renderer that filters would blur a glyph texture placed between pixels.
void Painter::copy_text(const Texture& t, float x, float y) {
  SDL_Rect dest{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t.w, t.h};
  SDL_RenderCopy(renderer_, t.texture, nullptr, &dest);
}

float Painter::text(const std::string& line, float size, look::Weight weight, SDL_Color colour,
                    float x, float y, Anchor anchor) {
  Texture t = text_texture(line, size, weight, colour);
  if (!t.texture) return 0;
  // The texture is in real pixels, the result in logical ones: at scale 1.5 a texture 90 wide
  // counts as 60, and centred on 100 it starts at 70.
  float w = t.w / scale_;
  if (anchor == Anchor::center) x -= w / 2;
  if (anchor == Anchor::right) x -= w;
  copy_text(t, x * scale_, y * scale_);
  return w;
}

float Painter::text_width(const std::string& line, float size, look::Weight weight) {
  return resources_.text_width(line, size, weight);
}

Texture Painter::text_texture(const std::string& line, float size, look::Weight weight,
                              SDL_Color colour) {
  if (line.empty()) return {};
  int pixels = std::max(1, static_cast<int>(std::lround(size * scale_)));
  // Size, weight and colour are in the key because the same words look different under each. The
  // text comes last, so colons in it cannot be taken for separators.
  std::string key = "text:" + std::to_string(pixels) + ':' +
                    std::to_string(static_cast<int>(weight)) + ':' + std::to_string(colour.r) +
                    ',' + std::to_string(colour.g) + ',' + std::to_string(colour.b) + ',' +
                    std::to_string(colour.a) + ':' + line;
  return textures_.get(key, [&]() -> SDL_Surface* {
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(resources_.fonts().face(weight, pixels), line.c_str(), colour);
    return surface;
  });
}

void Painter::clip_to(const Rect& clip) {
  // The edges are rounded, not the width, so that clips that meet stay joined: at scale 1.5 a clip
  // from 1 to 2 spans pixels 2 to 3, and its neighbour begins at 3. Rounding the width of 1.5 up
  // to 2 would overlap that neighbour.
  int left = static_cast<int>(std::lround(clip.x * scale_));
  int top = static_cast<int>(std::lround(clip.y * scale_));
  int right = static_cast<int>(std::lround((clip.x + clip.w) * scale_));
  int bottom = static_cast<int>(std::lround((clip.y + clip.h) * scale_));
  SDL_Rect rect{left, top, right - left, bottom - top};
  SDL_RenderSetClipRect(renderer_, &rect);
}

SDL_FRect Painter::pixels(const Rect& r) const {
  return {r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_};
}

}  // namespace draw
