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
  explicit RouteWayfinder(Tappable tappable, std::function<bool()> give_up = {})
      : tappable_(std::move(tappable)), give_up_(std::move(give_up)) {}

  // A walk that stops short says so in the engine's log.
  std::optional<std::vector<std::string>> taps_to(scene::Engine& engine,
                                                  scene::NodeHandle button) override;

 private:
  Tappable tappable_;
  std::function<bool()> give_up_;
};

}  // namespace search
