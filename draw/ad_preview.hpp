// The ad preview that the front ends show where a phone would show ads: the banner's strip,
// which the page keeps free, once the app has requested it, and a full-screen interstitial with
// a close button while one is up. Its boxes carry no look; the painter draws them by their part.
#pragma once

#include <optional>
#include <string>

#include "draw/screen.hpp"
#include "scene/ad_bridge.hpp"

namespace draw {

struct AdPreview {
  std::optional<scene::BannerPlacement> banner;
  bool interstitial = false;
};

// The part of `window` left to the page: all of it less the banner's strip, above or below.
Rect page_area(const AdPreview& ads, const Rect& window);
// Adds the banner, the interstitial and its close button, topmost, in that order.
void add_ad_boxes(const AdPreview& ads, const Rect& window, Screen& screen);
// The text painted on a banner box, naming its size.
std::string banner_label(const Box& banner);

}  // namespace draw
