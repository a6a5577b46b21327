// The platform layer: SDL's video subsystem, one window and its renderer, each released with the
// object that made it. Nothing below the window includes SDL's window headers, and the window's
// own headers name SDL's types without them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// SDL's own, which only the window's sources include.
struct SDL_Window;
struct SDL_Renderer;

namespace window {

// SDL found no display to open a window on.
class NoDisplay : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlVideo {
 public:
  // Throws NoDisplay when no video driver starts.
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

enum class RendererKind { accelerated_or_software, software };

class SdlWindow {
 public:
  // A window of `width` x `height` physical pixels, titled "Guide", that the reader may resize
  // when `resizable`. Throws NoDisplay when the window cannot be made, std::runtime_error when no
  // renderer can.
  SdlWindow(int width, int height, RendererKind kind, bool resizable);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  std::uint32_t id() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace window
