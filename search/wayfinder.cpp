/*
 * Finds the taps to a button by running find_route until the look at a screen lists that button as
 * tappable.
 */
#include "search/wayfinder.hpp"

#include <algorithm>

namespace search {

std::optional<std::vector<std::string>> RouteWayfinder::taps_to(scene::Engine& engine,
                                                                scene::NodeHandle button) {
  Budget budget = budget_for(engine);
  budget.give_up = give_up_;
  FoundRoute found = find_route(
      engine, look_, button,
      [button](const OnScreen& screen) {
        return std::find(screen.tappable.begin(), screen.tappable.end(), button) !=
               screen.tappable.end();
      },
      budget);
  // Logged before the route is tested, so a shortened walk is recorded whether or not it found
  // one.
  if (found.walked.stopped_short) engine.log_info(stopped_short_line(found.walked));
  if (!found.route) return std::nullopt;
  return std::move(found.route->taps);
}

}  // namespace search
