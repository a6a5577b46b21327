// What the other controllers may ask of the running ad manager, and the slot through which they
// reach it. The ad manager itself (`admob_mannager`) derives from this and registers in `Instance`
// in its start hook; callers read the slot anew at each use and never keep what it holds.
#pragma once

#include "scene/ad_bridge.hpp"
#include "scene/controller.hpp"
#include "scene/slot.hpp"

namespace steps {

// The one banner the ad manager requests: the ad network's standard size at the bottom centre
// of the screen. The front ends' previews keep its strip free.
inline constexpr scene::BannerRequest bottom_banner{{320, 50, 8, 5}, "defaultBanner"};

class AdManager : public scene::Controller {
 public:
  // The running ad manager; written only by a start hook, never cleared by the app.
  inline static scene::Slot<AdManager> Instance{"admob_mannager.Instance"};

  // One request for the bottom banner.
  virtual void Showbanner() = 0;
  // A load request, a readiness question, and a show when one is ready.
  virtual void ShowInstantiate() = 0;
  // Whether a page that must never carry an ad is on screen (those for a pregnancy that has
  // ended), told to the bridge as it changes.
  virtual void set_quiet(bool quiet) = 0;
};

}  // namespace steps
