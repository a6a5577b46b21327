// The ad preview that the front ends show where a phone would show ads: the banner's strip,
// which the page keeps free, once the app has requested it, and a full-screen interstitial with
// a close button while one is up. Its boxes carry no look; the painter draws them by their part.
#pragma once

#include <cstddef>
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
// The topmost box of `screen` that dims the whole of `page`: a semi-transparent fill over all of
// it, as a dialog's scrim; none when there is none. page_scrim() gives its look, or null.
std::optional<std::size_t> page_scrim_box(const Screen& screen, const Rect& page);
const look::Look* page_scrim(const Screen& screen, const Rect& page);
// The interstitial's words, drawn on it and said to a reader who cannot see it, and what its
// close button says to that reader.
inline constexpr const char* interstitial_title = "Test ad";
inline constexpr const char* interstitial_text = "Interstitial preview";
inline constexpr const char* interstitial_close = "Close the ad";
// The text painted on a banner box, naming its size.
std::string banner_label(const Box& banner);

}  // namespace draw
