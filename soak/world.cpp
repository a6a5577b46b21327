/*
 * Builds the soak's random scenes and records what the engine does in them. A build first forgets
 * dead nodes, then makes the nodes class by class, adds the controllers in shuffled order with
 * their fields and texts, and binds the buttons last. Bridge and Log hold references into the
 * World, so their lines interleave in call order. The random choices all draw from the caller's
 * generator, so adding or moving a draw changes every later one for the same seed.
 */
#include "soak/world.hpp"

#include <algorithm>

#include "scene/ad_bridge.hpp"
#include "scene/failure.hpp"
#include "scene/registry.hpp"

namespace soak {
namespace {

// Every controller class, in the order their nodes are made; the week pages hang under the
// hub's week-by-week panel.
constexpr const char* classes[] = {
    "GameManager",       "GameManager1",  "SideMenuPannel", "SideMenu1",       "SideMenuPannelNew",
    "SideMenuPannelold", "MenuPannel1",   "QuorvelMenu",    "Fwd_Back_Button", "MenuesTexts",
    "MenusTextsold",     "BannerAd",      "WeekByWeek",     "WeekByWeekdiet",  "WeekByWeekold",
    "DietManagr",        "admob_mannager"};

class Bridge final : public scene::AdBridge {
 public:
  Bridge(std::vector<std::string>& lines, AdScript& script) : lines_(lines), script_(script) {}

  void initialize(std::string_view banner, std::string_view interstitial) override {
    call("init", "ads: init " + std::string(banner) + " " + std::string(interstitial));
  }
  void show_banner(const scene::BannerRequest& banner) override {
    const scene::BannerPlacement& at = banner.placement;
    call("banner", "ads: banner " + std::to_string(at.width) + "x" + std::to_string(at.height) +
                       " at " + std::to_string(at.position) + " margin " +
                       std::to_string(at.vertical_margin) + " " +
                       std::string(banner.instance_name));
  }
  void set_quiet(bool quiet) override {
    call("quiet", std::string("ads: quiet ") + (quiet ? "on" : "off"));
  }
  void load_interstitial() override { call("load", "ads: load"); }
  bool interstitial_ready() override {
    call("ready", "ads: ready?");
    // Completes the line that call() has just pushed. When "ready" is set to fail, call() throws
    // first and the line stays "ads: ready?" with no answer.
    lines_.back() += script_.ready ? " yes" : " no";
    return script_.ready;
  }
  void show_interstitial() override { call("show", "ads: show"); }

 private:
  // Records the line before it looks for a failure, so a failing call still shows in the list. The
  // name is erased before the throw, so each scripted failure strikes once and the next call of
  // that operation succeeds.
  void call(std::string_view operation, std::string line) {
    lines_.push_back(std::move(line));
    auto told = script_.failing.find(operation);
    if (told == script_.failing.end()) return;
    script_.failing.erase(told);
    throw scene::Failure::ad_bridge(operation);
  }

  std::vector<std::string>& lines_;
  AdScript& script_;
};

}  // namespace

class World::Log final : public scene::LogSink {
 public:
  explicit Log(std::vector<std::string>& lines) : lines_(lines) {}
  void info(std::string_view text) override { lines_.push_back("info: " + std::string(text)); }
  void error(std::string_view cls, std::string_view op, std::string_view message) override {
    lines_.push_back("error: " + std::string(cls) + "." + std::string(op) + ": " +
                     std::string(message));
  }

 private:
  std::vector<std::string>& lines_;
};

World::World(std::mt19937_64& random)
    : random_(random), log_(std::make_unique<Log>(lines)), engine_(*log_) {
  scene::install_ad_bridge([this] { return std::make_unique<Bridge>(lines, ads); });
  build();
}

// Replaces the bridge factory, whose captured `this` would otherwise outlive the World.
World::~World() { scene::install_ad_bridge({}); }

void World::build() {
  scene::Scene& scene = engine_.scene();
  std::erase_if(nodes, [&](const CreatedNode& n) { return !scene.alive(n.handle); });
  std::erase_if(parents_, [&](const auto& entry) { return !scene.alive(entry.first); });
  std::erase_if(buttons, [&](const Button& b) { return !scene.alive(b.node); });
  auto chance = [this](double p) { return std::bernoulli_distribution(p)(random_); };
  auto make = [&](std::string id, std::optional<scene::NodeHandle> parent, std::string tag = "") {
    scene::NodeHandle h = scene.create(std::move(id), chance(0.7), tag, parent);
    nodes.push_back({h, parent, std::move(tag)});
    parents_[h] = parent;
    return h;
  };

  struct Pending {
    const scene::ClassInfo* cls;
    scene::NodeHandle node;
    std::vector<scene::NodeHandle> fields;
  };
  std::vector<Pending> pending;
  for (const char* name : classes) {
    // The ad manager's node outlives scene changes once it has started.
    if (scene.find(name)) continue;
    const scene::ClassInfo& cls = *scene::Registry::find(name);
    std::optional<scene::NodeHandle> parent;
    // Relies on GameManager standing earlier in `classes`, because field nodes get the id
    // "Class.Field" only when their class is reached.
    if (cls.name == "WeekByWeek") parent = scene.find("GameManager.WeekByWeek_Pannel");
    Pending p{&cls, make(cls.name, parent), {}};
    std::vector<scene::NodeHandle> own{p.node};
    std::string tag = cls.name == "WeekByWeek"      ? std::string(level_page_tag)
                      : cls.name == "WeekByWeekold" ? std::string(other_page_tag)
                                                    : "";
    // Picks the controller's node or one of its fields made so far, so the tree has a random depth
    // but no cycles. The first field has only the controller's node to choose. Buttons are not
    // added to `own`, so nothing hangs under them.
    auto any_own = [&] {
      return own[std::uniform_int_distribution<std::size_t>(0, own.size() - 1)(random_)];
    };
    for (const scene::FieldInfo& f : cls.fields) {
      bool page = f.name.starts_with("week");
      p.fields.push_back(make(cls.name + "." + f.name, page ? p.node : any_own(), page ? tag : ""));
      own.push_back(p.fields.back());
    }
    for (const scene::HandlerInfo& h : cls.handlers) {
      buttons.push_back({make(cls.name + ":" + h.name, any_own()), cls.name, h.name});
    }
    pending.push_back(std::move(p));
  }

  // Shuffled only after all the nodes exist, since making them depends on the order of `classes`;
  // adding the controllers does not.
  std::shuffle(pending.begin(), pending.end(), random_);
  for (const Pending& p : pending) {
    scene::Controller& c = engine_.add_controller(*p.cls, p.cls->name, p.node);
    // Two draws: about 3 in 10 controllers may have gaps, and each field of those is left unset 1
    // time in 10, so about 3% of fields overall.
    const bool leave_some_unset = chance(0.3);
    for (std::size_t i = 0; i < p.cls->fields.size(); ++i) {
      if (leave_some_unset && chance(0.1)) continue;
      p.cls->fields[i].ref(c).bind(scene, p.fields[i]);
    }
    for (const scene::TextInfo& t : p.cls->texts) t.text(c) = "ca-" + t.name;
  }
  // Runs after every controller is added, since each button's target must be found. Buttons that
  // survived a scene change are still in the list and already bound, so they are skipped.
  for (const Button& b : buttons) {
    if (!engine_.scene().alive(b.node) || engine_.is_button(b.node)) continue;
    scene::Controller& target = *engine_.find_controller(b.controller);
    engine_.bind_click(b.node, target, *target.class_info().handler(b.handler));
  }
}

// Climbs from `n` to the top, and a node counts as below itself. Each node on the way must have an
// entry in `parents_`, or at() throws.
bool World::below(scene::NodeHandle n, scene::NodeHandle root) const {
  for (std::optional<scene::NodeHandle> at = n; at; at = parents_.at(*at)) {
    if (*at == root) return true;
  }
  return false;
}

}  // namespace soak
