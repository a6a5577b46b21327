/*
 * Each call that can be made to fail writes its `ads:` line before `fail_if_told` may throw, so
 * the output also shows the call that failed. The script object is shared with whoever made the
 * bridge: calls use up its planned failures, feed its pacing and record what is on screen.
 */
#include "player/scripted_bridge.hpp"

#include "console/ad_lines.hpp"
#include "scene/failure.hpp"

namespace player {

void ScriptedBridge::initialize(std::string_view banner_id, std::string_view interstitial_id) {
  console::print_init(out_, banner_id, interstitial_id);
  fail_if_told("init");
}

void ScriptedBridge::show_banner(const scene::BannerRequest& banner) {
  console::print_banner(out_, banner);
  fail_if_told("banner");
  script_.banner = banner.placement;
}

void ScriptedBridge::set_quiet(bool quiet) {
  console::print_quiet(out_, quiet);
  script_.pacing.set_quiet(quiet);
}

void ScriptedBridge::load_interstitial() {
  console::print_load(out_);
  fail_if_told("load");
}

bool ScriptedBridge::interstitial_ready() {
  if (script_.failing.contains("ready")) {
    out_ << "ads: ready?\n";  // asked, and failing before it answers
    fail_if_told("ready");
  }
  console::print_ready(out_, script_.ready);
  if (!script_.ready) script_.pacing.return_without_show();
  return script_.ready;
}

void ScriptedBridge::show_interstitial() {
  std::optional<scene::AdHeld> held = script_.pacing.request_show(0);
  if (held) {
    console::print_held(out_, scene::ad_held_word(*held));
  } else {
    console::print_show(out_);
  }
  fail_if_told("show");
  // Reached only when no failure was thrown, so neither a held show nor a failed one counts as on
  // screen.
  if (!held) script_.interstitial_up = true;
}

void ScriptedBridge::fail_if_told(std::string_view operation) {
  auto told = script_.failing.find(operation);
  if (told == script_.failing.end()) return;
  // Erased before the throw, so a planned "load" failure hits one call and the next goes through.
  script_.failing.erase(told);
  throw scene::Failure::ad_bridge(operation);
}

ScriptedBridgeInstall::ScriptedBridgeInstall(std::ostream& out, AdScript& script)
    : AdBridgeInstall([&out, &script] { return std::make_unique<ScriptedBridge>(out, script); }) {}

}  // namespace player
