#include "window/sdl_window.hpp"

#include <SDL.h>

#include <string>
#include <string_view>

namespace window {
namespace {

// Whether libwayland has any display to try: a socket handed over, an absolute path, or a name
// in XDG_RUNTIME_DIR. Without one it prints a line of its own when SDL probes it.
bool wayland_reachable() {
  auto set = [](const char* name, bool absolute) {
    const char* value = SDL_getenv(name);
    return value && *value && (!absolute || *value == '/');
  };
  return set("WAYLAND_SOCKET", false) || set("WAYLAND_DISPLAY", true) ||
         set("XDG_RUNTIME_DIR", true);
}

// Every video driver SDL has but Wayland, in SDL's order of preference.
std::string drivers_but_wayland() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    std::string_view name = SDL_GetVideoDriver(i);
    if (name == "wayland") continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

}  // namespace

SdlVideo::SdlVideo() {
  if (!SDL_getenv("SDL_VIDEODRIVER") && !wayland_reachable()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers_but_wayland().c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw NoDisplay(std::string("cannot start the video subsystem: ") + SDL_GetError());
  }
  // Without a display SDL falls back to its offscreen driver, whose window nobody can see or
  // close. Tests ask for such a driver by name; a reader never does.
  std::string_view driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw NoDisplay("only SDL's " + std::string(driver) + " video driver is available");
  }
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

SdlWindow::SdlWindow(int width, int height, RendererKind kind, bool resizable) {
  window_ = SDL_CreateWindow("Guide", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0));
  if (!window_) throw NoDisplay(std::string("cannot open a window: ") + SDL_GetError());
  if (kind == RendererKind::accelerated_or_software)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) {
    // Onto the window system's own framebuffer: SDL would otherwise put a GL context behind the
    // window's surface, whose driver takes longer to load than the whole first picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    std::string problem = std::string("cannot create a renderer: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error(problem);
  }
}

SdlWindow::~SdlWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

std::uint32_t SdlWindow::id() const { return SDL_GetWindowID(window_); }

}  // namespace window
