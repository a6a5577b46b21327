// The desktop's ad bridge: it prints each call as the headless player's bridge does and keeps a
// preview of what a phone would show — the banner strip once requested, and an interstitial that
// loads after a delay and may be shown at most once per interval, and not in the first minutes of
// use. The ad manager asks for one on every return to a menu; here is where that is paced.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "draw/ad_preview.hpp"
#include "scene/ad_bridge.hpp"

namespace window {

// Monotonic milliseconds.
using Clock = std::function<std::int64_t()>;

// What the ad networks' guidance and a reader would accept: nothing full-screen while the reader
// is finding their way in, and then at most one ad every few minutes.
struct PreviewTimings {
  std::int64_t load_delay_ms = 1000;
  std::int64_t show_interval_ms = 3 * 60'000;
  // From the bridge's start, the first moments of use.
  std::int64_t first_show_after_ms = 2 * 60'000;
};

// What the bridge has been asked so far, kept by the front end across the bridge's life.
class PreviewAds {
 public:
  PreviewAds(Clock clock, PreviewTimings timings)
      : clock_(std::move(clock)), timings_(timings), started_at_(clock_()) {}

  void initialize(std::string_view banner_unit, std::string_view interstitial_unit);
  void request_banner(const scene::BannerPlacement& banner) { preview_.banner = banner; }
  void load();
  bool ready();
  // Puts the interstitial up; false when none is ready, the first moments of use are not over or
  // one was shown within the interval. A declined show keeps the loaded ad for a later one.
  bool show();
  void close_interstitial() { preview_.interstitial = false; }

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
  std::int64_t started_at_;
  std::string banner_unit_;
  std::string interstitial_unit_;
  draw::AdPreview preview_;
  std::optional<std::int64_t> load_ready_at_;
  bool loaded_ = false;
  std::optional<std::int64_t> last_shown_at_;
};

class PreviewBridge final : public scene::AdBridge {
 public:
  PreviewBridge(std::ostream& out, PreviewAds& ads) : out_(out), ads_(ads) {}

  void initialize(std::string_view banner_id, std::string_view interstitial_id) override;
  void show_banner(const scene::BannerRequest& banner) override;
  void load_interstitial() override;
  bool interstitial_ready() override;
  void show_interstitial() override;

 private:
  std::ostream& out_;
  PreviewAds& ads_;
};

// Makes the process-wide bridge a PreviewBridge for as long as it lives.
class PreviewBridgeInstall : public scene::AdBridgeInstall {
 public:
  PreviewBridgeInstall(std::ostream& out, PreviewAds& ads);
};

}  // namespace window
