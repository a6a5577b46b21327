/*
 * Keeps one process-wide state: the factory, the bridge made from it on demand, and a count of
 * living silences. ad_bridge checks that count first, so a silenced call neither creates nor
 * touches the installed bridge.
 */
#include "scene/ad_bridge.hpp"

namespace scene {
namespace {

class NoAdBridge final : public AdBridge {
 public:
  void initialize(std::string_view, std::string_view) override {}
  void show_banner(const BannerRequest&) override {}
  void load_interstitial() override {}
  bool interstitial_ready() override { return false; }
  void show_interstitial() override {}
};

struct BridgeState {
  AdBridgeFactory factory;
  std::unique_ptr<AdBridge> bridge;
  // A count and not a flag, so nested silences end only with the last one.
  int silences = 0;
};

BridgeState& state() {
  static BridgeState s;
  return s;
}

}  // namespace

AdBridge& ad_bridge() {
  BridgeState& s = state();
  if (s.silences > 0) {
    static NoAdBridge silent;
    return silent;
  }
  if (!s.bridge) s.bridge = s.factory ? s.factory() : std::make_unique<NoAdBridge>();
  return *s.bridge;
}

void install_ad_bridge(AdBridgeFactory factory) {
  state().factory = std::move(factory);
  state().bridge.reset();
}

AdBridgeSilence::AdBridgeSilence() { ++state().silences; }

AdBridgeSilence::~AdBridgeSilence() { --state().silences; }

}  // namespace scene
