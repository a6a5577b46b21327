// The ad bridge of the headless player: it prints each call as an `ads:` line, answers the
// readiness question as the script says, holds a show as the pacing says, and fails an operation
// when the script asks it to.
#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "scene/ad_bridge.hpp"
#include "scene/interstitial_pacing.hpp"

namespace player {

// What the script has told the bridge so far.
struct AdScript {
  bool ready = false;
  // Operations ("init", "banner", "load", "ready", "show") whose next call fails.
  std::set<std::string, std::less<>> failing;

  // What the app has put on screen, for the ad preview: the last banner it requested (unless a
  // page that carries no ad shows), and the interstitial from its `show` until the script's
  // `ads close`.
  std::optional<scene::BannerPlacement> banner;
  bool interstitial_up = false;
  std::optional<scene::BannerPlacement> shown_banner() const {
    return pacing.quiet() ? std::nullopt : banner;
  }

  // A script has no clock: only what the reader did holds a show, never the time.
  scene::InterstitialPacing pacing{{.first_show_after_ms = 0, .show_interval_ms = 0}, 0};
};

class ScriptedBridge final : public scene::AdBridge {
 public:
  ScriptedBridge(std::ostream& out, AdScript& script) : out_(out), script_(script) {}

  void initialize(std::string_view banner_id, std::string_view interstitial_id) override;
  void show_banner(const scene::BannerRequest& banner) override;
  void set_quiet(bool quiet) override;
  void load_interstitial() override;
  bool interstitial_ready() override;
  void show_interstitial() override;

 private:
  // Throws the bridge failure when `operation` was told to fail, once.
  void fail_if_told(std::string_view operation);

  std::ostream& out_;
  AdScript& script_;
};

// Makes the process-wide bridge a ScriptedBridge for as long as it lives.
class ScriptedBridgeInstall : public scene::AdBridgeInstall {
 public:
  ScriptedBridgeInstall(std::ostream& out, AdScript& script);
};

}  // namespace player
