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
// Adds the banner, the interstitial and its close button, topmost, in that order. With `scrim`,
// the look of a dialog's scrim that covers the page, the banner's strip is dimmed with the page
// and takes no taps: the scrim box comes after the banner.
void add_ad_boxes(const AdPreview& ads, const Rect& window, Screen& screen,
                  const look::Look* scrim = nullptr);
// The look of the topmost box of `screen` that dims the whole of `page`: a semi-transparent fill
// over all of it, as a dialog's scrim; null when there is none.
const look::Look* page_scrim(const Screen& screen, const Rect& page);
// The text painted on a banner box, naming its size.
std::string banner_label(const Box& banner);

}  // namespace draw
