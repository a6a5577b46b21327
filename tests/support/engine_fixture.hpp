// Shared test support: a log and an ad bridge that record what they were asked, in one ordered
// list of events, and an engine fixture that builds nodes and controllers by name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "scene/ad_bridge.hpp"
#include "scene/engine.hpp"
#include "scene/failure.hpp"
#include "scene/log.hpp"
#include "scene/registry.hpp"

namespace testing_support {

// Events in the order they happened: "info: TEXT", "error: CLASS.OP: MESSAGE", "ads: ...".
struct Recorder {
  std::vector<std::string> events;
  bool interstitial_ready = false;
  // Bridge operations ("init", "banner", "load", "ready", "show") whose next call fails.
  std::multiset<std::string> fail_next;

  // Events with the given prefix, such as "ads:" or "error:".
  std::vector<std::string> with_prefix(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& e : events) {
      if (e.starts_with(prefix)) out.push_back(e);
    }
    return out;
  }
};

class RecordingLog final : public scene::LogSink {
 public:
  explicit RecordingLog(Recorder& r) : r_(r) {}
  void info(std::string_view text) override { r_.events.push_back("info: " + std::string(text)); }
  void error(std::string_view cls, std::string_view op, std::string_view message) override {
    r_.events.push_back("error: " + std::string(cls) + "." + std::string(op) + ": " +
                        std::string(message));
  }

 private:
  Recorder& r_;
};

class RecordingBridge final : public scene::AdBridge {
 public:
  explicit RecordingBridge(Recorder& r) : r_(r) {}
  void initialize(std::string_view banner, std::string_view interstitial) override {
    record("init",
           "ads: init \"" + std::string(banner) + "\" \"" + std::string(interstitial) + "\"");
  }
  void show_banner(const scene::BannerRequest& banner) override {
    const scene::BannerPlacement& at = banner.placement;
    record("banner", "ads: banner " + std::to_string(at.width) + "x" + std::to_string(at.height) +
                         " at " + std::to_string(at.position) + " margin " +
                         std::to_string(at.vertical_margin) + " \"" +
                         std::string(banner.instance_name) + "\"");
  }
  void set_quiet(bool quiet) override {
    record("quiet", std::string("ads: quiet ") + (quiet ? "on" : "off"));
  }
  void load_interstitial() override { record("load", "ads: load"); }
  bool interstitial_ready() override {
    record("ready", "ads: ready?");
    r_.events.back() += r_.interstitial_ready ? " yes" : " no";
    return r_.interstitial_ready;
  }
  void show_interstitial() override { record("show", "ads: show"); }

 private:
  void record(const std::string& op, std::string line) {
    r_.events.push_back(std::move(line));
    if (auto it = r_.fail_next.find(op); it != r_.fail_next.end()) {
      r_.fail_next.erase(it);
      throw scene::Failure::ad_bridge(op);
    }
  }
  Recorder& r_;
};

// An engine with a recording log and bridge. Nodes are made by id; controllers by class name.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    scene::install_ad_bridge([this] { return std::make_unique<RecordingBridge>(recorder); });
  }
  ~EngineFixture() override { scene::install_ad_bridge({}); }

  scene::NodeHandle node(const std::string& id, bool shown = true, std::string_view tag = "",
                         std::optional<std::string> parent = std::nullopt) {
    std::optional<scene::NodeHandle> p;
    if (parent) p = handle(*parent);
    return engine.scene().create(id, shown, tag, p);
  }
  scene::NodeHandle handle(const std::string& id) const {
    auto h = engine.scene().find(id);
    if (!h) ADD_FAILURE() << "no node " << id;
    return h.value_or(scene::NodeHandle{});
  }
  bool shown(const std::string& id) const { return engine.scene().shown(handle(id)); }

  // A controller of `class_name` on a node of its own named after `id`. Each field in `bind` is
  // bound to the node of that id, created shown when it does not exist yet.
  template <class T>
  T& controller(std::string_view class_name, const std::string& id,
                std::initializer_list<std::pair<std::string, std::string>> bind = {}) {
    const scene::ClassInfo* cls = scene::Registry::find(class_name);
    if (!cls) throw std::logic_error("no class " + std::string(class_name));
    if (!engine.scene().find(id)) node(id);
    auto& c = engine.add_controller(*cls, id, handle(id));
    for (const auto& [field, target] : bind) bind_field(c, field, target);
    return static_cast<T&>(c);
  }
  // Binds every node-reference field of `c` but those in `unset` to a node "ID.FIELD", created
  // shown.
  void bind_all(scene::Controller& c, std::initializer_list<std::string> unset = {}) {
    for (const auto& f : c.class_info().fields) {
      if (std::find(unset.begin(), unset.end(), f.name) != unset.end()) continue;
      bind_field(c, f.name, c.id() + "." + f.name);
    }
  }
  void bind_field(scene::Controller& c, const std::string& field, const std::string& target) {
    const scene::FieldInfo* f = c.class_info().field(field);
    if (!f) throw std::logic_error("no field " + field);
    if (!engine.scene().find(target)) node(target);
    f->ref(c).bind(engine.scene(), handle(target));
  }
  void call(scene::Controller& c, std::string_view handler) {
    const scene::HandlerInfo* h = c.class_info().handler(handler);
    if (!h) throw std::logic_error("no handler " + std::string(handler));
    engine.call(c, *h);
  }
  void back_key() {
    engine.press_key(scene::Engine::back_key);
    engine.run_frame();
  }

  Recorder recorder;
  RecordingLog log{recorder};
  scene::Engine engine{log};
};

}  // namespace testing_support
