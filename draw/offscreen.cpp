/*
 * Paints a Screen through SDL's software renderer into an in-memory surface, then passes the
 * pixels to the PNG writer while the Canvas still owns them.
 */
#include "draw/offscreen.hpp"

#include <SDL.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/printable.hpp"
#include "draw/png_write.hpp"

namespace draw {
Canvas::Canvas(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
  if (!surface_) throw std::runtime_error(std::string("cannot make the image: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    // The destructor won't run when the constructor throws, so the surface is freed here, after
    // SDL's message is copied.
    std::string problem = std::string("cannot make a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface_);
    throw std::runtime_error(problem);
  }
}

Canvas::~Canvas() {
  // The renderer draws on the surface, so it goes first.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void render_png(const Screen& screen, const Viewport& viewport, Resources& resources,
                const std::string& path, const PaintState& state) {
  // Rounds to the nearest pixel: 333 at scale 1.5 is 499.5, giving 500.
  int w = static_cast<int>(std::lround(viewport.width * viewport.scale));
  int h = static_cast<int>(std::lround(viewport.height * viewport.scale));
  std::optional<Canvas> canvas;
  try {
    canvas.emplace(w, h);
  } catch (const std::runtime_error& problem) {
    throw std::runtime_error(console::printable(path + ": " + problem.what()));
  }
  resources.set_scale(viewport.scale);
  {
    Painter painter(canvas->renderer(), resources);
    painter.paint(screen, viewport, state);
  }
  // SDL may still hold queued drawing commands; they must reach the surface before its pixels are
  // read directly.
  SDL_RenderFlush(canvas->renderer());
  const SDL_Surface& surface = *canvas->surface();
  write_png(path, static_cast<const std::uint8_t*>(surface.pixels), w, h, surface.pitch);
}

}  // namespace draw
