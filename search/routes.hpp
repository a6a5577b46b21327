// The taps that lead to each page from the screen as it is now, found by rehearsing taps on the
// live engine: breadth first over the screens that taps bring up, every tappable button of each
// is clicked with the controllers' real handlers, a frame's hooks after each tap as a frame
// would run them, and the engine is given back as it was. So a route is exactly what the
// controllers would show and hide for a reader tapping there, and the shortest such; a page
// that no route reaches has none.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scene/engine.hpp"
#include "search/scene_pages.hpp"

namespace search {

// The buttons a tap can reach on the screen the engine shows now.
using Tappable = std::function<std::vector<scene::NodeHandle>(const scene::Engine&)>;

// The shown buttons less those under a later shown sibling that covers an overlay with a fill
// of its own, as a screen or a dialog's scrim does: what a reader can tap. Roots overlay.
std::vector<scene::NodeHandle> uncovered_buttons(const scene::Engine& engine,
                                                 const LookOf& look_of);

struct Route {
  // The button nodes to tap, in order, one frame after each.
  std::vector<std::string> taps;
  // The texts the last tap brought up, in scene order: where a page's title is found.
  std::vector<scene::NodeHandle> revealed;
};

// More screens than the walk looks at: a scene beyond it has its far pages left unreached.
inline constexpr std::size_t max_screens = 20000;

// The route to each page of `pages`, by index, from the engine's current screen.
std::vector<std::optional<Route>> find_routes(scene::Engine& engine, const ScenePages& pages,
                                              const Tappable& tappable);

// Taps `route` on the engine for real, a frame after each tap; false when a button of it does
// not show as a button when its turn comes.
bool play_route(scene::Engine& engine, const Route& route);

}  // namespace search
