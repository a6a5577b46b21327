// One run of the window soak: a window::App on SDL's dummy driver with the software renderer,
// fed random synthetic events through the real SDL event queue, beside a second engine built
// from the same scene with the headless player's scripted bridge, which gets the clicks, back
// keys and frames that the events should have given. After each event the run checks the
// window's layout and that both engines show the same nodes and asked the ad bridge the same.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "draw/layout.hpp"
#include "window/app.hpp"

namespace window_soak {

struct Counts {
  std::uint64_t events = 0, clicks = 0, backs = 0, frames = 0, focus_moves = 0, interstitials = 0,
                closes = 0, quits = 0, resizes = 0;
};

struct RunResult {
  std::optional<std::string> failure;
  window::App::CacheSizes caches;
  bool quit = false;
};

// Runs at most `events` events of `scene` in a window of `viewport` with the font `font`.
RunResult run(const std::string& scene, const std::string& font, const draw::Viewport& viewport,
              std::uint64_t events, std::mt19937_64& random, Counts& counts);

}  // namespace window_soak
