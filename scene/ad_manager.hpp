// What the other controllers may ask of the running ad manager, and the slot through which they
// reach it. The ad manager itself (`admob_mannager`) derives from this and registers in `Instance`
// in its start hook; callers read the slot anew at each use and never keep what it holds.
#pragma once

#include "scene/controller.hpp"
#include "scene/slot.hpp"

namespace scene {

class AdManager : public Controller {
 public:
  // The running ad manager; written only by a start hook, never cleared by the app.
  inline static Slot<AdManager> Instance{"admob_mannager.Instance"};

  // One request for the bottom banner.
  virtual void Showbanner() = 0;
  // A load request, a readiness question, and a show when one is ready.
  virtual void ShowInstantiate() = 0;
};

}  // namespace scene
