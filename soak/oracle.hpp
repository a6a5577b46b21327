// Predicts what a run of operations must produce, from their contracts and the state before them:
// the log and ad-bridge lines in order, the nodes they may change, the node states they
// guarantee, the registration slots and the pending quit afterwards.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scene/controller.hpp"
#include "scene/scene.hpp"
#include "soak/world.hpp"

namespace soak {

struct Registrations {
  scene::Controller* instance = nullptr;
  // By side-menu class.
  std::map<std::string, scene::Controller*, std::less<>> side_menus;

  // What the slots hold now.
  static Registrations now();
  friend bool operator==(const Registrations&, const Registrations&) = default;
};

struct Prediction {
  // A predicted error line ends after "null reference" or "ad bridge failure"; the message
  // goes on in the real one.
  std::vector<std::string> lines;
  std::set<std::pair<std::uint32_t, std::uint32_t>> may_change;
  std::vector<std::pair<scene::NodeHandle, bool>> leaves;
  Registrations registrations;
  bool quit_pending = false;
  AdScript ads;
  int failures = 0;

  bool may_change_node(scene::NodeHandle n) const {
    return may_change.contains({n.index, n.generation});
  }
};

// Appends the prediction of `operation` of `c` to `p`, which holds the state after the
// operations predicted before it. `level_page` is what `c`'s latest frame hook found, if that
// node is still alive.
void predict(Prediction& p, scene::Controller& c, std::string_view operation, bool back_key,
             std::optional<scene::NodeHandle> level_page);

}  // namespace soak
