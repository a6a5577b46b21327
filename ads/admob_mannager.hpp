// The ad manager: the app's only user of the ad bridge. Its start hook registers it in
// `Instance`, keeps its node across scene changes, initialises the bridge with the scene's two
// ad unit identifiers and asks for a first interstitial; callers then reach it through
// `Instance` for the banner, the interstitials and the pages that carry no ad.
#pragma once

#include <string>

#include "scene/ad_bridge.hpp"
#include "scene/registry.hpp"
#include "steps/ad_manager.hpp"

// `Instance` is the slot of steps::AdManager, through which the other controllers reach it.
class admob_mannager : public steps::AdManager {
 public:
  std::string banner_id;
  std::string Instant_id;

  void start() override;
  std::optional<GiveBack> rehearsal_give_back() override { return keeps_nothing(); }
  void Showbanner() override;
  void ShowInstantiate() override;
  void set_quiet(bool quiet) override { scene::ad_bridge().set_quiet(quiet); }
  // A readiness question and a show when one is ready, without a load request.
  void ShowVideo();

  static void describe(scene::ClassTable<admob_mannager>& t);
};
