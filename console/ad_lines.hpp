// The `ads:` lines that the front ends print for the ad bridge's calls, written once so that a
// window and a headless run of the same scene read alike.
#pragma once

#include <string_view>

#include "console/out.hpp"
#include "scene/ad_bridge.hpp"

namespace console {

// ads: init "BANNER" "INTERSTITIAL"
void print_init(Out out, std::string_view banner_id, std::string_view interstitial_id);
// ads: banner WxH at POSITION margin MARGIN "NAME"
void print_banner(Out out, const scene::BannerRequest& banner);
// ads: quiet on | ads: quiet off
void print_quiet(Out out, bool quiet);
// ads: load
void print_load(Out out);
// ads: ready? yes | ads: ready? no
void print_ready(Out out, bool ready);
// ads: show
void print_show(Out out);
// ads: held REASON, for a show that the front end's pacing held
void print_held(Out out, std::string_view reason);

}  // namespace console
