// The platform's mobile-ads bridge. It is obtained through one process-wide accessor that
// creates it on first use, so it is never missing; each operation returns without waiting, and
// only the readiness question gives a result. A bridge reports a failure by throwing
// Failure::ad_bridge.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace scene {

// Where a banner goes and how large it is.
struct BannerPlacement {
  int width = 0, height = 0;
  // 0 for absolute placement or 1 to 9 for the cells of a three-by-three grid, row by row from
  // the top left.
  int position = 0;
  int vertical_margin = 0;
  friend bool operator==(const BannerPlacement&, const BannerPlacement&) = default;
};

// A request to show a banner at a relative position; the bridge knows it by its instance name.
struct BannerRequest {
  BannerPlacement placement;
  std::string_view instance_name;
};

class AdBridge {
 public:
  virtual ~AdBridge() = default;
  virtual void initialize(std::string_view banner_id, std::string_view interstitial_id) = 0;
  virtual void show_banner(const BannerRequest& banner) = 0;
  // A page that must never carry an ad shows (true) or has gone (false): meanwhile the banner is
  // off the screen, back after it, and no full-screen ad shows until the return to a menu after
  // it (scene/interstitial_pacing.hpp).
  virtual void set_quiet(bool quiet) = 0;
  virtual void load_interstitial() = 0;
  virtual bool interstitial_ready() = 0;
  virtual void show_interstitial() = 0;
};

using AdBridgeFactory = std::function<std::unique_ptr<AdBridge>()>;

// The bridge; the first call creates it with the installed factory (or a bridge that does
// nothing, where the platform has no ad service).
AdBridge& ad_bridge();
// Chooses how the bridge is created (an empty factory: the bridge that does nothing) and drops
// the current one; the next ad_bridge() creates it anew. Front ends call it once before running
// a scene; tests call it for each case.
void install_ad_bridge(AdBridgeFactory factory);

// A bridge that does nothing and whose interstitial is never ready: where the platform has no ad
// service, and a rehearsal's, which asks for no ad.
class NoAdBridge final : public AdBridge {
 public:
  void initialize(std::string_view, std::string_view) override {}
  void show_banner(const BannerRequest&) override {}
  void set_quiet(bool) override {}
  void load_interstitial() override {}
  bool interstitial_ready() override { return false; }
  void show_interstitial() override {}
};

// Makes ad_bridge() give `bridge` in place of the installed one, which is neither called nor
// dropped meanwhile; none gives the installed one again. The engine calls it as its effects
// change (scene/effects.hpp).
void stand_in_ad_bridge(AdBridge* bridge);

// Installs a factory for as long as it lives, and the bridge that does nothing after.
class AdBridgeInstall {
 public:
  explicit AdBridgeInstall(AdBridgeFactory factory) { install_ad_bridge(std::move(factory)); }
  ~AdBridgeInstall() { install_ad_bridge({}); }
  AdBridgeInstall(const AdBridgeInstall&) = delete;
  AdBridgeInstall& operator=(const AdBridgeInstall&) = delete;
};

}  // namespace scene
