// Renders a Screen into a PNG file with SDL's software renderer on a surface of its own: no
// window and no display.
#pragma once

#include <SDL_render.h>
#include <SDL_surface.h>

#include <string>

#include "draw/layout.hpp"
#include "draw/painter.hpp"
#include "draw/resources.hpp"
#include "draw/screen.hpp"

namespace draw {

// An RGBA surface of `width` x `height` pixels with SDL's software renderer drawing on it.
class Canvas {
 public:
  // Throws std::runtime_error saying what could not be made.
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Surface* surface() const { return surface_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Throws std::runtime_error naming `path` when the image cannot be made or written.
void render_png(const Screen& screen, const Viewport& viewport, Resources& resources,
                const std::string& path, const PaintState& state = {});

}  // namespace draw
