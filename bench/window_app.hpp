// The window front end on SDL's dummy video driver with the software renderer and the bundled
// guide, driven by synthetic events as a reader's taps and wheel: where the benchmarks of what a
// tap in the window costs start.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "window/app.hpp"

namespace bench {

class WindowApp {
 public:
  // Throws std::runtime_error when the window cannot start.
  explicit WindowApp(const draw::Viewport& viewport) : viewport_(viewport) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    window::AppOptions options;
    options.scene = GUIDE_BUNDLED_SCENE;
    options.viewport = viewport;
    app_ = std::make_unique<window::App>(options, out_, [this] { return now_; });
    if (app_->start()) throw std::runtime_error("the guide quit at its start");
  }

  // The banner's load is due after its delay; it shows from then on.
  void let_the_banner_load() {
    now_ += 60'000;
    while (SDL_PollEvent(nullptr) || app_->ads().next_deadline()) step();
  }
  // A press and a release at the centre of what shows of `id`.
  void tap(std::string_view id) {
    const draw::Box& box = shown_box(id);
    const int x = static_cast<int>((box.clip.x + box.clip.w / 2) * viewport_.scale);
    const int y = static_cast<int>((box.clip.y + box.clip.h / 2) * viewport_.scale);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
      send(event);
    }
  }
  // The wheel turned over the page, a notch at a time, until the whole box shows.
  void scroll_into_view(std::string_view id) {
    for (int notch = 0; notch < 100; ++notch) {
      const draw::Box* box = app_->screen().find(id);
      if (box && box->clip.h >= box->rect.h - 0.5f) return;
      SDL_Event event{};
      event.type = SDL_MOUSEWHEEL;
      event.wheel.y = -1;
      event.wheel.preciseY = -1;
      event.wheel.mouseX = static_cast<Sint32>(viewport_.width * viewport_.scale / 2);
      event.wheel.mouseY = static_cast<Sint32>(viewport_.height * viewport_.scale / 2);
      send(event);
    }
    throw std::runtime_error(std::string(id) + " does not scroll into view");
  }
  window::App& app() { return *app_; }

 private:
  const draw::Box& shown_box(std::string_view id) const {
    const draw::Box* box = app_->screen().find(id);
    if (!box || box->clip.empty()) throw std::runtime_error(std::string(id) + " is not shown");
    return *box;
  }
  // Handles `event` after what SDL queued before it.
  void send(SDL_Event& event) {
    SDL_PushEvent(&event);
    do step();
    while (SDL_PollEvent(nullptr));
  }
  // Handles the next event, or the ad preview's deadline once it is due.
  void step() {
    if (app_->step()) throw std::runtime_error("the guide quit");
  }

  draw::Viewport viewport_;
  std::int64_t now_ = 1000;
  std::ostringstream out_;
  std::unique_ptr<window::App> app_;
};

}  // namespace bench
