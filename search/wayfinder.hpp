// The way to a button by the taps a reader would make (Engine::reach_and_tap): the shortest
// route, by the front end's hit test, to a screen where a reader can tap it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scene/effects.hpp"
#include "search/routes.hpp"

namespace search {

class RouteWayfinder final : public scene::Wayfinder {
 public:
  // `give_up` ends a walk early, as a quit waiting does.
  explicit RouteWayfinder(LookAtScreen look, std::function<bool()> give_up = {})
      : look_(std::move(look)), give_up_(std::move(give_up)) {}

  // A walk that stops short says so in the engine's log.
  std::optional<std::vector<std::string>> taps_to(scene::Engine& engine,
                                                  scene::NodeHandle button) override;

 private:
  LookAtScreen look_;
  std::function<bool()> give_up_;
};

}  // namespace search
