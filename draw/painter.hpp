// Plays a laid-out Screen onto an SDL renderer at the viewport's pixel scale: fills, borders,
// text rasterised at its drawn pixel size, images, charts, the ad preview, the pressed button
// and the focus ring.
#pragma once

#include <SDL_render.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "draw/layout.hpp"
#include "draw/resources.hpp"
#include "draw/screen.hpp"
#include "draw/texture_cache.hpp"

namespace draw {

// What the window adds to the boxes: the button held down and the keyboard's focus.
struct PaintState {
  std::optional<std::size_t> pressed;
  std::optional<std::size_t> focus;
};

class Painter {
 public:
  // `resources` must measure at the scale the painter draws at (Resources::set_scale).
  Painter(SDL_Renderer* renderer, Resources& resources)
      : renderer_(renderer), resources_(resources), textures_(renderer) {}

  // Clears the target to the screen's window colour and draws every box of `screen`.
  void paint(const Screen& screen, const Viewport& viewport, const PaintState& state = {});
  const TextureCache& textures() const { return textures_; }

 private:
  enum class Anchor { left, center, right };

  void box(const Box& box, bool pressed);
  void text_lines(const Box& box);
  void image(const Box& box);
  void chart(const Box& box);
  void ad_part(const Box& box);
  void focus_ring(const Box& box);
  // Draws one line of text with its top at `y` and its x by `anchor`; returns its width in
  // logical pixels.
  float text(const std::string& line, float size, look::Weight weight, SDL_Color colour, float x,
             float y, Anchor anchor = Anchor::left);
  float text_width(const std::string& line, float size, look::Weight weight);
  Texture text_texture(const std::string& line, float size, look::Weight weight, SDL_Color colour);
  void copy_text(const Texture& t, float x, float y);

  void clip_to(const Rect& clip);
  SDL_FRect pixels(const Rect& r) const;

  SDL_Renderer* renderer_;
  Resources& resources_;
  TextureCache textures_;
  float scale_ = 1;
  float text_scale_ = 1;
  look::Theme theme_ = look::Theme::light;
  Rect window_;
};

}  // namespace draw
