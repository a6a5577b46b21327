// The ad manager: the app's only user of the ad bridge. Its start hook registers it in
// `Instance`, keeps its node across scene changes, initialises the bridge with the scene's two
// ad unit identifiers and asks for a first interstitial; callers then reach it through
// `Instance` for the banner and the interstitials.
#pragma once

#include <string>

#include "scene/controller.hpp"
#include "scene/registry.hpp"
#include "scene/slot.hpp"

class admob_mannager : public scene::Controller {
 public:
  // The running ad manager; written only by a start hook, never cleared by the app.
  inline static scene::Slot<admob_mannager> Instance{"admob_mannager.Instance"};
  std::string banner_id;
  std::string Instant_id;

  void start() override;
  // One request for the bottom banner.
  void Showbanner();
  // A load request, a readiness question, and a show when one is ready.
  void ShowInstantiate();
  // A readiness question and a show when one is ready, without a load request.
  void ShowVideo();

  static void describe(scene::ClassTable<admob_mannager>& t);
};
