/*
 * Works out where the preview's ads sit and appends them to a screen as boxes. page_area() takes
 * the banner's strip off the window, page_scrim() looks for a box that dims what is left, and
 * add_ad_boxes() puts the ads after the page's own boxes, so that they lie on top.
 */
#include "draw/ad_preview.hpp"

#include <algorithm>
#include <cmath>

namespace draw {

// In a window 640 high, a banner 50 high with a margin of 8 takes a strip of 58 and leaves a page
// of 582. Positions up to 3 put the strip at the top and move the page down to 58; other positions
// leave the page's top alone.
Rect page_area(const AdPreview& ads, const Rect& window) {
  Rect page = window;
  if (ads.banner) {
    const float strip = static_cast<float>(ads.banner->height + ads.banner->vertical_margin);
    page.h = std::max(0.0f, window.h - strip);
    if (ads.banner->position <= 3) page.y = strip;
  }
  return page;
}

std::optional<std::size_t> page_scrim_box(const Screen& screen, const Rect& page) {
  // Later boxes are drawn over earlier ones, so the search runs from the end.
  for (std::size_t i = screen.boxes.size(); i-- > 0;) {
    const Box& box = screen.boxes[i];
    if (!box.look || !box.look->fill) continue;
    // A box over only part of the page, such as a card, neither dims nor hides the whole of it.
    if (box.rect.intersect(page) != page) continue;
    // An opaque page over the whole of it: whatever dimmed below is hidden.
    if (box.look->fill->a < 255) return i;
    return std::nullopt;
  }
  return std::nullopt;
}

// The pointer is to the look and not into the box list, so it stays good while add_ad_boxes()
// makes that list grow.
const look::Look* page_scrim(const Screen& screen, const Rect& page) {
  std::optional<std::size_t> scrim = page_scrim_box(screen, page);
  return scrim ? screen.boxes[*scrim].look : nullptr;
}

void add_ad_boxes(const AdPreview& ads, const Rect& window, Screen& screen,
                  const look::Look* scrim) {
  if (ads.banner) {
    const scene::BannerPlacement& b = *ads.banner;
    // Positions run in rows of three: 8 gives 7 % 3 = 1, the middle column. Only the first row
    // sits at the top; 4 to 6 go to the bottom like 7 to 9.
    int column = (std::clamp(b.position, 1, 9) - 1) % 3;
    float w = static_cast<float>(b.width), h = static_cast<float>(b.height);
    float x = column == 0 ? 0 : column == 1 ? (window.w - w) / 2 : window.w - w;
    float y = b.position <= 3 ? b.vertical_margin : window.h - b.vertical_margin - h;
    // This reference may dangle after the next emplace_back, so the banner is filled in completely
    // before the scrim box is added.
    Box& box = screen.boxes.emplace_back();
    box.id = "ads.banner";
    box.rect = {x, y, w, h};
    box.clip = box.rect.intersect(window);
    box.content = box.rect;
    box.ad = AdPart::banner;
    box.opaque = true;
    if (scrim) {
      const Rect page = page_area(ads, window);
      Box& dim = screen.boxes.emplace_back();
      dim.id = "ads.scrim";
      // The strip: the window less the page, above or below it.
      dim.rect =
          page.y > 0 ? Rect{0, 0, window.w, page.y} : Rect{0, page.h, window.w, window.h - page.h};
      dim.clip = dim.content = dim.rect;
      dim.look = scrim;
      dim.ad = AdPart::scrim;
      dim.opaque = true;
    }
  }
  if (ads.interstitial) {
    Box& panel = screen.boxes.emplace_back();
    panel.id = "ads.interstitial";
    panel.rect = panel.clip = panel.content = window;
    panel.ad = AdPart::interstitial;
    panel.opaque = true;
    constexpr float close_size = 48, close_inset = 8;
    Box& close = screen.boxes.emplace_back();
    close.id = "ads.close";
    close.rect = {window.w - close_size - close_inset, close_inset, close_size, close_size};
    close.clip = close.rect.intersect(window);
    close.content = close.rect;
    close.ad = AdPart::close;
    // The close box is its own button: its index is the last one, now that it has been added.
    close.button = screen.boxes.size() - 1;
  }
}

std::string banner_label(const Box& banner) {
  return "Test ad \u00b7 banner " + std::to_string(std::lround(banner.rect.w)) + "\u00d7" +
         std::to_string(std::lround(banner.rect.h));
}

}  // namespace draw
