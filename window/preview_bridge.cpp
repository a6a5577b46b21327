#include "window/preview_bridge.hpp"

#include "console/ad_lines.hpp"

namespace window {

void PreviewAds::initialize(std::string_view banner_unit, std::string_view interstitial_unit) {
  banner_unit_ = banner_unit;
  interstitial_unit_ = interstitial_unit;
}

void PreviewAds::request_banner(const scene::BannerPlacement& banner) {
  banner_ = banner;
  if (!pacing_.quiet()) preview_.banner = banner;
}

void PreviewAds::set_quiet(bool quiet) {
  pacing_.set_quiet(quiet);
  preview_.banner = quiet ? std::nullopt : banner_;
}

// One ad at a time, as an ad network serves it: a load while one is on its way or already
// loaded changes nothing.
void PreviewAds::load() {
  settle();
  if (loaded_ || load_ready_at_) return;
  load_ready_at_ = clock_() + timings_.load_delay_ms;
}

// A return that finds none ready shows nothing, and the reader's doings before it are forgotten
// as after any return.
bool PreviewAds::ready() {
  settle();
  if (!loaded_) pacing_.return_without_show();
  return loaded_;
}

std::optional<scene::AdHeld> PreviewAds::show() {
  settle();
  if (!loaded_) {
    pacing_.return_without_show();
    return std::nullopt;
  }
  std::optional<scene::AdHeld> held = pacing_.request_show(clock_());
  if (held) return held;
  loaded_ = false;
  preview_.interstitial = true;
  return std::nullopt;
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

void PreviewBridge::set_quiet(bool quiet) {
  console::print_quiet(out_, quiet);
  ads_.set_quiet(quiet);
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

// A show that the pacing holds says why in its line; the app learns nothing of it, as from a
// real network's frequency cap.
void PreviewBridge::show_interstitial() {
  if (std::optional<scene::AdHeld> held = ads_.show()) {
    console::print_held(out_, scene::ad_held_word(*held));
  } else {
    console::print_show(out_);
  }
}

PreviewBridgeInstall::PreviewBridgeInstall(console::Out out, PreviewAds& ads)
    : AdBridgeInstall([out, &ads] { return std::make_unique<PreviewBridge>(out, ads); }) {}

}  // namespace window
