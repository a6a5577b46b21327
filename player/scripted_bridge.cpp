#include "player/scripted_bridge.hpp"

#include "scene/failure.hpp"

namespace player {
namespace {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + '"';
}

}  // namespace

void ScriptedBridge::initialize(std::string_view banner_id, std::string_view interstitial_id) {
  out_ << "ads: init " << quoted(banner_id) << ' ' << quoted(interstitial_id) << '\n';
  fail_if_told("init");
}

void ScriptedBridge::show_banner(int width, int height, int position, int vertical_margin,
                                 std::string_view instance_name) {
  out_ << "ads: banner " << width << 'x' << height << " at " << position << " margin "
       << vertical_margin << ' ' << quoted(instance_name) << '\n';
  fail_if_told("banner");
  script_.banner = AdScript::Banner{width, height, position, vertical_margin};
}

void ScriptedBridge::load_interstitial() {
  out_ << "ads: load\n";
  fail_if_told("load");
}

bool ScriptedBridge::interstitial_ready() {
  if (script_.failing.contains("ready")) {
    out_ << "ads: ready?\n";
    fail_if_told("ready");
  }
  out_ << "ads: ready? " << (script_.ready ? "yes" : "no") << '\n';
  return script_.ready;
}

void ScriptedBridge::show_interstitial() {
  out_ << "ads: show\n";
  fail_if_told("show");
  script_.interstitial_up = true;
}

void ScriptedBridge::fail_if_told(std::string_view operation) {
  auto told = script_.failing.find(operation);
  if (told == script_.failing.end()) return;
  script_.failing.erase(told);
  throw scene::Failure::ad_bridge(operation);
}

ScriptedBridgeInstall::ScriptedBridgeInstall(std::ostream& out, AdScript& script) {
  scene::install_ad_bridge(
      [&out, &script] { return std::make_unique<ScriptedBridge>(out, script); });
}

ScriptedBridgeInstall::~ScriptedBridgeInstall() { scene::install_ad_bridge({}); }

}  // namespace player
