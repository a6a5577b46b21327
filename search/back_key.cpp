/*
 * Walks the tappable nodes from last to first for one whose look is marked as a way back, then
 * clicks it or, finding none, passes the key to the engine.
 */
#include "search/back_key.hpp"

#include "search/routes.hpp"

namespace search {

std::optional<scene::NodeHandle> back_button(const scene::Engine& engine, const LookOf& look_of) {
  const std::vector<scene::NodeHandle> tappable = left_open_by_looks(engine, look_of);
  for (auto it = tappable.rbegin(); it != tappable.rend(); ++it) {
    // A node may have no look.
    const look::Look* look = look_of(*it);
    if (look && look->back) return *it;
  }
  return std::nullopt;
}

std::optional<scene::NodeHandle> press_back(scene::Engine& engine, const LookOf& look_of) {
  std::optional<scene::NodeHandle> button = back_button(engine, look_of);
  if (button) {
    engine.click(*button);
  } else {
    engine.press_key(scene::Engine::back_key);
  }
  return button;
}

}  // namespace search
