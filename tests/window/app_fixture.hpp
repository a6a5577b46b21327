// The window front end on SDL's dummy video driver with the software renderer, on the window
// tests' fixture scene and a fake clock, driven one synthetic event at a time through SDL's own
// event queue.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "window/app.hpp"

namespace testing_support {

inline const std::string window_scene = GUIDE_SOURCE_DIR "/tests/window/data/window.yaml";

class AppFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  void SetUp() override {
    window::AppOptions options;
    options.scene = window_scene;
    options.renderer = window::RendererKind::software;
    app = std::make_unique<window::App>(options, out, [this] { return now; });
    ASSERT_EQ(app->start(), std::nullopt);
  }

  // Handles `event` after those that SDL queued before it, such as the new window's own.
  std::optional<int> send(SDL_Event event) {
    SDL_PushEvent(&event);
    std::optional<int> status;
    do status = app->step();
    while (!status && SDL_PollEvent(nullptr));
    return status;
  }
  std::optional<int> button(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(x);
    e.button.y = static_cast<int>(y);
    return send(e);
  }
  std::optional<int> press(float x, float y) { return button(SDL_MOUSEBUTTONDOWN, x, y); }
  std::optional<int> release(float x, float y) { return button(SDL_MOUSEBUTTONUP, x, y); }
  std::optional<int> move(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(x);
    e.motion.y = static_cast<int>(y);
    return send(e);
  }
  std::optional<int> key(SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = modifiers;
    return send(e);
  }
  std::optional<int> wheel(float notches, float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.mouseX = static_cast<Sint32>(x);
    e.wheel.mouseY = static_cast<Sint32>(y);
    return send(e);
  }

  // The centre of a box on the screen now.
  std::pair<float, float> centre(std::string_view id) {
    const draw::Box* box = app->screen().find(id);
    EXPECT_NE(box, nullptr) << id << " is not on the screen";
    if (!box) return {-1, -1};
    return {std::floor(box->clip.x + box->clip.w / 2), std::floor(box->clip.y + box->clip.h / 2)};
  }
  std::optional<int> tap(std::string_view id) {
    auto [x, y] = centre(id);
    press(x, y);
    return release(x, y);
  }
  bool shown(std::string_view id) {
    return app->engine().scene().shown(*app->engine().scene().find(id));
  }

  std::int64_t now = 1000;
  std::ostringstream out;
  std::unique_ptr<window::App> app;
};

}  // namespace testing_support
