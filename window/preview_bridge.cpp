#include "window/preview_bridge.hpp"

#include "console/ad_lines.hpp"

namespace window {

void PreviewAds::initialize(std::string_view banner_unit, std::string_view interstitial_unit) {
  banner_unit_ = banner_unit;
  interstitial_unit_ = interstitial_unit;
}

// One ad at a time, as an ad network serves it: a load while one is on its way or already
// loaded changes nothing.
void PreviewAds::load() {
  settle();
  if (loaded_ || load_ready_at_) return;
  load_ready_at_ = clock_() + timings_.load_delay_ms;
}

bool PreviewAds::ready() {
  settle();
  return loaded_;
}

bool PreviewAds::show() {
  settle();
  if (!loaded_) return false;
  std::int64_t now = clock_();
  if (now - started_at_ < timings_.first_show_after_ms) return false;
  if (last_shown_at_ && now - *last_shown_at_ < timings_.show_interval_ms) return false;
  loaded_ = false;
  last_shown_at_ = now;
  preview_.interstitial = true;
  return true;
}

void PreviewAds::settle() {
  if (!load_ready_at_ || clock_() < *load_ready_at_) return;
  load_ready_at_.reset();
  loaded_ = true;
}

void PreviewBridge::initialize(std::string_view banner_id, std::string_view interstitial_id) {
  console::print_init(out_, banner_id, interstitial_id);
  ads_.initialize(banner_id, interstitial_id);
}

void PreviewBridge::show_banner(const scene::BannerRequest& banner) {
  console::print_banner(out_, banner);
  ads_.request_banner(banner.placement);
}

void PreviewBridge::load_interstitial() {
  console::print_load(out_);
  ads_.load();
}

bool PreviewBridge::interstitial_ready() {
  bool ready = ads_.ready();
  console::print_ready(out_, ready);
  return ready;
}

// The line says what the app asked for; a show that the frequency cap declines prints nothing
// more, as a real ad network declines without telling the app.
void PreviewBridge::show_interstitial() {
  console::print_show(out_);
  ads_.show();
}

PreviewBridgeInstall::PreviewBridgeInstall(std::ostream& out, PreviewAds& ads)
    : AdBridgeInstall([&out, &ads] { return std::make_unique<PreviewBridge>(out, ads); }) {}

}  // namespace window
