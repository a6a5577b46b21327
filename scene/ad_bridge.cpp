#include "scene/ad_bridge.hpp"

namespace scene {
namespace {

struct BridgeState {
  AdBridgeFactory factory;
  std::unique_ptr<AdBridge> bridge;
  AdBridge* stand_in = nullptr;
};

BridgeState& state() {
  static BridgeState s;
  return s;
}

}  // namespace

AdBridge& ad_bridge() {
  BridgeState& s = state();
  if (s.stand_in) return *s.stand_in;
  if (!s.bridge) s.bridge = s.factory ? s.factory() : std::make_unique<NoAdBridge>();
  return *s.bridge;
}

void install_ad_bridge(AdBridgeFactory factory) {
  state().factory = std::move(factory);
  state().bridge.reset();
}

void stand_in_ad_bridge(AdBridge* bridge) { state().stand_in = bridge; }

}  // namespace scene
