/*
 * Passes the app's banner and interstitial calls on to the ad bridge, with start() filling
 * `Instance` and initialising the bridge before it requests the first interstitial.
 */
#include "ads/admob_mannager.hpp"

#include "scene/ad_bridge.hpp"
#include "scene/engine.hpp"

namespace {

const scene::Registration<admob_mannager> registration{"admob_mannager"};

}  // namespace

// Each step obtains the bridge anew: the ad manager never keeps it.
void admob_mannager::start() {
  Instance.set(*this);
  engine().keep_across_scenes(node());
  scene::ad_bridge().initialize(banner_id, Instant_id);
  scene::ad_bridge().load_interstitial();
}

void admob_mannager::Showbanner() { scene::ad_bridge().show_banner(steps::bottom_banner); }

void admob_mannager::ShowInstantiate() {
  // The load is requested before the readiness check, and nothing here waits for it: when no
  // interstitial is ready by then, ShowVideo shows nothing and the call just returns.
  scene::ad_bridge().load_interstitial();
  ShowVideo();
}

void admob_mannager::ShowVideo() {
  if (scene::ad_bridge().interstitial_ready()) scene::ad_bridge().show_interstitial();
}

void admob_mannager::describe(scene::ClassTable<admob_mannager>& t) {
  t.text("banner_id", &admob_mannager::banner_id);
  t.text("Instant_id", &admob_mannager::Instant_id);
  t.handler("Showbanner", &admob_mannager::Showbanner);
  t.handler("ShowInstantiate", &admob_mannager::ShowInstantiate);
  t.handler("ShowVideo", &admob_mannager::ShowVideo);
  t.registers(Instance);
}
