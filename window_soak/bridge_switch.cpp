/*
 * Each call is recorded under the acting side, then forwarded to that side's bridge. The side is
 * read from the shared log at every call, so changing it there redirects the next one. Readiness
 * answers also pass through the log, from window to replay, so the window has to ask first.
 */
#include "window_soak/bridge_switch.hpp"

#include <memory>

namespace window_soak {
namespace {

class BridgeSwitch final : public scene::AdBridge {
 public:
  BridgeSwitch(std::ostream& out, window::PreviewAds& ads, player::AdScript& script, BridgeLog& log)
      : preview_(out, ads), scripted_(out, script), script_(script), log_(log) {}

  void initialize(std::string_view banner_id, std::string_view interstitial_id) override {
    record("init");
    target().initialize(banner_id, interstitial_id);
  }
  void show_banner(const scene::BannerRequest& banner) override {
    record("banner");
    target().show_banner(banner);
  }
  void set_quiet(bool quiet) override {
    record("quiet");
    target().set_quiet(quiet);
  }
  void load_interstitial() override {
    record("load");
    target().load_interstitial();
  }
  bool interstitial_ready() override {
    record("ready");
    if (log_.side == Side::window) {
      bool ready = preview_.interstitial_ready();
      log_.answers.push_back(ready);
      return ready;
    }
    // Oldest answer first: true, false from the window come back as true, then false. With none
    // left the replay gets false. The script is set before the bridge built on it is asked.
    script_.ready = !log_.answers.empty() && log_.answers.front();
    if (!log_.answers.empty()) log_.answers.pop_front();
    return scripted_.interstitial_ready();
  }
  void show_interstitial() override {
    record("show");
    target().show_interstitial();
  }

 private:
  scene::AdBridge& target() {
    if (log_.side == Side::window) return preview_;
    return scripted_;
  }
  void record(const char* operation) {
    (log_.side == Side::window ? log_.window : log_.replay).push_back(operation);
  }

  window::PreviewBridge preview_;
  player::ScriptedBridge scripted_;
  player::AdScript& script_;
  BridgeLog& log_;
};

}  // namespace

// The bridge keeps references to the script and the log, so both must outlive it.
BridgeSwitchInstall::BridgeSwitchInstall(std::ostream& out, window::PreviewAds& ads,
                                         player::AdScript& script, BridgeLog& log)
    : AdBridgeInstall([&] { return std::make_unique<BridgeSwitch>(out, ads, script, log); }) {}

}  // namespace window_soak
