// The desktop's and the browser's ad bridge: it prints each call as the headless player's bridge
// does and keeps a preview of what a phone would show — the banner strip once requested, and an
// interstitial that loads after a delay. The ad manager asks for one on every return to a menu;
// the pacing (scene/interstitial_pacing.hpp) decides which of those asks may show it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "console/out.hpp"
#include "draw/ad_preview.hpp"
#include "scene/ad_bridge.hpp"
#include "scene/interstitial_pacing.hpp"

namespace window {

// Monotonic milliseconds.
using Clock = std::function<std::int64_t()>;

struct PreviewTimings {
  // From a load request to a loaded ad, as a network would take.
  std::int64_t load_delay_ms = 1000;
  // Counted from the bridge's start.
  scene::PacingTimes pacing;
};

// What the bridge has been asked so far, kept by the front end across the bridge's life.
class PreviewAds {
 public:
  PreviewAds(Clock clock, PreviewTimings timings)
      : clock_(std::move(clock)), timings_(timings), pacing_(timings.pacing, clock_()) {}

  void initialize(std::string_view banner_unit, std::string_view interstitial_unit);
  void request_banner(const scene::BannerPlacement& banner);
  // The banner off the screen while a page that carries no ad shows, and the pacing told.
  void set_quiet(bool quiet);
  void load();
  bool ready();
  // Puts the loaded interstitial up, unless the pacing holds it: then why, and the ad stays
  // loaded for a later return. With none loaded, nothing shows and nothing is held.
  std::optional<scene::AdHeld> show();
  void close_interstitial() { preview_.interstitial = false; }
  // What the reader did, for the pacing to weigh at the next return.
  scene::InterstitialPacing& pacing() { return pacing_; }

  const draw::AdPreview& preview() const { return preview_; }
  const std::string& banner_unit() const { return banner_unit_; }
  const std::string& interstitial_unit() const { return interstitial_unit_; }
  // When the pending load becomes ready; nothing when no load is pending.
  std::optional<std::int64_t> next_deadline() const { return load_ready_at_; }
  // Turns a pending load whose time has come into a loaded ad.
  void settle();

 private:
  Clock clock_;
  PreviewTimings timings_;
  scene::InterstitialPacing pacing_;
  std::string banner_unit_;
  std::string interstitial_unit_;
  draw::AdPreview preview_;
  // The banner last requested, which shows unless the page is quiet.
  std::optional<scene::BannerPlacement> banner_;
  std::optional<std::int64_t> load_ready_at_;
  bool loaded_ = false;
};

class PreviewBridge final : public scene::AdBridge {
 public:
  PreviewBridge(console::Out out, PreviewAds& ads) : out_(out), ads_(ads) {}

  void initialize(std::string_view banner_id, std::string_view interstitial_id) override;
  void show_banner(const scene::BannerRequest& banner) override;
  void set_quiet(bool quiet) override;
  void load_interstitial() override;
  bool interstitial_ready() override;
  void show_interstitial() override;

 private:
  console::Out out_;
  PreviewAds& ads_;
};

// Makes the process-wide bridge a PreviewBridge for as long as it lives.
class PreviewBridgeInstall : public scene::AdBridgeInstall {
 public:
  PreviewBridgeInstall(console::Out out, PreviewAds& ads);
};

}  // namespace window
