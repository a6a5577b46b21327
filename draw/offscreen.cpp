#include "draw/offscreen.hpp"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "draw/png_write.hpp"

namespace draw {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

}  // namespace

void render_png(const Screen& screen, const Viewport& viewport, Resources& resources,
                const std::string& path, const PaintState& state) {
  int w = static_cast<int>(std::lround(viewport.width * viewport.scale));
  int h = static_cast<int>(std::lround(viewport.height * viewport.scale));
  std::unique_ptr<SDL_Surface, SurfaceFree> surface(
      SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(path + ": cannot make the image: " + SDL_GetError());
  {
    std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
      throw std::runtime_error(path + ": cannot make a software renderer: " + SDL_GetError());
    }
    resources.set_scale(viewport.scale);
    Painter painter(renderer.get(), resources);
    painter.paint(screen, viewport, state);
    SDL_RenderFlush(renderer.get());
  }
  write_png(path, static_cast<const std::uint8_t*>(surface->pixels), w, h, surface->pitch);
}

}  // namespace draw
