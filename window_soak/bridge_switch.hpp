// The one process-wide ad bridge while the soak runs: it hands each call to the window's preview
// bridge or to the headless player's scripted bridge, whichever side is acting, and records the
// operations of each side, so that the two can be compared event by event. The replay's
// readiness answers are the ones the window's side got.
#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "player/scripted_bridge.hpp"
#include "window/preview_bridge.hpp"

namespace window_soak {

enum class Side { window, replay };

struct BridgeLog {
  std::vector<std::string> window, replay;
  // Answers of the window's readiness questions, not yet asked by the replay.
  std::deque<bool> answers;
  Side side = Side::window;
};

// Installs the switch for as long as it lives; `ads` is the window's preview state.
class BridgeSwitchInstall : public scene::AdBridgeInstall {
 public:
  BridgeSwitchInstall(std::ostream& out, window::PreviewAds& ads, player::AdScript& script,
                      BridgeLog& log);
};

}  // namespace window_soak
