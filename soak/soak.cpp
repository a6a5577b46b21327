/*
 * Drives a World with seeded random events and compares each outcome with what was expected. run
 * draws an event, describes it, applies it and stops at the first mismatch. Clicks, calls, shows,
 * hides and frames share one pattern: copy the current state into a Prediction, advance it, run
 * the real thing, then compare. Scene changes and destroys work out the surviving nodes and slots
 * themselves. tracked_ carries what later predictions need to know about each controller and is
 * keyed by address, so sync has to follow whatever creates or removes controllers.
 */
#include "soak/soak.hpp"

#include <algorithm>
#include <set>

#include "soak/contracts.hpp"
#include "soak/heap.hpp"

namespace soak {
namespace {

// These have to match the names that the oracle's bridge calls look up in the failing set; one
// that differs would not be used up there.
constexpr const char* ad_operations[] = {"init", "banner", "load", "ready", "show"};

std::string text_of(scene::NodeHandle n, const scene::Scene& scene) {
  return scene.alive(n) ? scene.id(n) : "a destroyed node";
}

// The live nodes' own states, to find the ones an event changed.
std::vector<std::pair<scene::NodeHandle, bool>> states(const World& world,
                                                       const scene::Scene& scene) {
  std::vector<std::pair<scene::NodeHandle, bool>> out;
  for (const CreatedNode& n : world.nodes) {
    if (scene.alive(n.handle)) out.emplace_back(n.handle, scene.shown(n.handle));
  }
  return out;
}

}  // namespace

// One drawn event, of which only the members its kind needs are filled: node for clicks, shows,
// hides and destroys, controller and handler for clicks and calls.
struct Soak::Event {
  enum class Kind {
    click,
    call,
    frame,
    back,
    show,
    hide,
    destroy,
    change_scene,
    ads_ready,
    ads_fail
  };
  explicit Event(Kind k) : kind(k) {}

  Kind kind;
  scene::NodeHandle node{};
  std::string controller;
  std::string handler;
  std::string ad_operation;
  bool yes = false;

  std::string text(const scene::Scene& scene) const {
    switch (kind) {
      case Kind::click:
        return "click " + text_of(node, scene) + " (" + controller + "." + handler + ")";
      case Kind::call:
        return "call " + controller + "." + handler;
      case Kind::frame:
        return "frame";
      case Kind::back:
        return "back";
      case Kind::show:
        return "show " + text_of(node, scene);
      case Kind::hide:
        return "hide " + text_of(node, scene);
      case Kind::destroy:
        return "destroy " + text_of(node, scene);
      case Kind::change_scene:
        return "scene change";
      case Kind::ads_ready:
        return std::string("ads ready ") + (yes ? "yes" : "no");
      case Kind::ads_fail:
        return "ads fail " + ad_operation;
    }
    return "";
  }
};

Soak::Soak(std::uint64_t seed, std::uint64_t sample_every)
    : seed_(seed), sample_every_(sample_every), random_(seed) {
  relaunch();
}

Soak::~Soak() = default;

bool Soak::run(std::uint64_t events, std::ostream& out) {
  // Reserved up front, so that the samples do not count their own growth.
  figures_.heap_samples.reserve(events / sample_every_);
  for (std::uint64_t i = 0; i < events; ++i) {
    Event e = next_event();
    // Described before it is applied, since a destroyed node has no id left to print.
    std::string text = e.text(world_->engine().scene());
    std::optional<std::string> problem = apply(e);
    // With sample_every_ at 10000, samples follow the events of index 9999, 19999 and so on. It
    // must be above 0, as it is also a divisor. The extra scene change brings the scene to a like
    // state, so that the sizes can be compared.
    if (!problem && (i + 1) % sample_every_ == 0) {
      text = "the scene change before a heap sample";
      problem = change_scene();
      figures_.heap_samples.push_back(live_heap_bytes());
    }
    ++figures_.events;
    if (problem) {
      out << "soak: seed " << seed_ << ", event " << i << " (" << text << "): " << *problem << '\n';
      return false;
    }
  }
  return true;
}

Soak::Event Soak::next_event() {
  using Kind = Event::Kind;
  // The weights are relative and add up to 98, so a click has a chance of 30 in 98 and a destroy 1
  // in 98. A kind that finds no candidate below turns into a frame, or into a scene change when no
  // node is left alive.
  static constexpr std::pair<Kind, double> weights[] = {
      {Kind::click, 30},    {Kind::call, 30},   {Kind::frame, 10},  {Kind::back, 5},
      {Kind::show, 6},      {Kind::hide, 6},    {Kind::destroy, 1}, {Kind::change_scene, 1},
      {Kind::ads_ready, 6}, {Kind::ads_fail, 3}};
  std::vector<double> w;
  for (const auto& [kind, weight] : weights) w.push_back(weight);
  Event e(weights[std::discrete_distribution<std::size_t>(w.begin(), w.end())(random_)].first);
  auto pick = [this](std::size_t n) {
    // n must be at least 1: with 0 the upper bound would wrap to the largest size_t. That is why
    // the empty lists below return early.
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  };

  scene::Engine& engine = world_->engine();
  const scene::Scene& scene = engine.scene();
  if (e.kind == Kind::click) {
    std::vector<const Button*> shown;
    for (const Button& b : world_->buttons) {
      if (scene.alive(b.node) && scene.shown_in_hierarchy(b.node)) shown.push_back(&b);
    }
    if (shown.empty()) return Event(Kind::frame);
    const Button& b = *shown[pick(shown.size())];
    e.node = b.node;
    e.controller = b.controller;
    e.handler = b.handler;
  } else if (e.kind == Kind::call) {
    const auto& controllers = engine.controllers();
    if (controllers.empty()) return Event(Kind::frame);
    const scene::Controller& c = *controllers[pick(controllers.size())];
    const auto& handlers = c.class_info().handlers;
    if (handlers.empty()) return Event(Kind::frame);
    e.controller = c.id();
    e.handler = handlers[pick(handlers.size())].name;
  } else if (e.kind == Kind::show || e.kind == Kind::hide || e.kind == Kind::destroy) {
    std::vector<scene::NodeHandle> live;
    for (const CreatedNode& n : world_->nodes) {
      if (scene.alive(n.handle)) live.push_back(n.handle);
    }
    if (live.empty()) return Event(Kind::change_scene);
    e.node = live[pick(live.size())];
  } else if (e.kind == Kind::ads_ready) {
    e.yes = pick(2) == 0;
  } else if (e.kind == Kind::ads_fail) {
    e.ad_operation = ad_operations[pick(std::size(ad_operations))];
  }
  // Quitting ends the run of a scene; keep it rarer than the other handlers.
  if ((e.handler == "YesBtnCLicked" || e.handler == "AppExitButton") && pick(4) != 0) {
    return Event(Kind::frame);
  }
  return e;
}

// Shows, hides, clicks and calls are handled after the switch. The ad events only edit the script
// and take effect when a later operation reaches the bridge.
std::optional<std::string> Soak::apply(const Event& e) {
  using Kind = Event::Kind;
  scene::Engine& engine = world_->engine();
  scene::Scene& scene = engine.scene();
  switch (e.kind) {
    case Kind::frame:
    case Kind::back:
      return frame(e.kind == Kind::back);
    case Kind::change_scene:
      return change_scene();
    case Kind::destroy:
      return destroy(e.node);
    case Kind::ads_ready:
      world_->ads.ready = e.yes;
      return std::nullopt;
    case Kind::ads_fail:
      world_->ads.failing.insert(e.ad_operation);
      return std::nullopt;
    default:
      break;
  }

  // The prediction and the node states are both taken before the event, as they read the live
  // world that it is about to alter.
  Prediction p = unchanged(Registrations::now());
  const auto before = states(*world_, scene);
  world_->lines.clear();
  if (e.kind == Kind::show || e.kind == Kind::hide) {
    p.may_change.insert({e.node.index, e.node.generation});
    p.leaves.emplace_back(e.node, e.kind == Kind::show);
    scene.set_shown(e.node, e.kind == Kind::show);
  } else {
    scene::Controller& c = *engine.find_controller(e.controller);
    predict(p, c, e.handler, false, level_page(c));
    ++figures_.operations;
    if (e.kind == Kind::click) {
      engine.click(e.node);
    } else {
      engine.call(c, *c.class_info().handler(e.handler));
    }
  }
  if (engine.exit_code()) return "the application quit outside a frame";
  // Kept for the next frame, whose exit code is the test of it; compare does not look at the
  // pending quit.
  quit_pending_ = p.quit_pending;
  return compare(p, before);
}

std::optional<std::string> Soak::frame(bool back_key) {
  scene::Engine& engine = world_->engine();
  Prediction p = unchanged(Registrations::now());
  const auto before = states(*world_, engine.scene());
  world_->lines.clear();
  // Starts are predicted for all new controllers before any frame hook, because compare checks the
  // lines in order.
  for (const auto& c : engine.controllers()) {
    if (tracked_[c.get()].started) continue;
    predict(p, *c, "start", back_key, std::nullopt);
    ++figures_.operations;
  }
  for (const auto& c : engine.controllers()) predict(p, *c, "frame", back_key, std::nullopt);
  figures_.operations += engine.controllers().size();
  if (back_key) engine.press_key(scene::Engine::back_key);
  engine.run_frame();
  ++figures_.frames;

  if (std::optional<std::string> problem = compare(p, before)) return problem;
  // Looked up once compare has confirmed the engine's own search, this is the page that later
  // handlers are expected to hide. Every controller gets the same value, and level_page filters it
  // by class.
  const std::optional<scene::NodeHandle> page = first_shown_with_tag(level_page_tag);
  for (auto& [c, t] : tracked_) {
    // Set even when the start hook failed, since a second start is not expected.
    t.started = true;
    t.level_page = page;
  }
  // p.quit_pending is the value after this frame's hooks, so a quit they ask for ends this same
  // frame and one they cancel does not.
  if (engine.exit_code() != (p.quit_pending ? std::optional<int>(0) : std::nullopt)) {
    return p.quit_pending ? "a pending quit did not end the frame with exit code 0"
                          : "the application quit with no quit pending";
  }
  if (p.quit_pending) {
    relaunch();
    ++figures_.relaunches;
  }
  return std::nullopt;
}

std::optional<std::string> Soak::change_scene() {
  scene::Engine& engine = world_->engine();
  const scene::Scene& scene = engine.scene();
  const scene::Controller* ads = engine.find_controller("admob_mannager");
  // The ad manager outlives the change only once a frame has run its start hook. One that was just
  // built goes with the old scene, and its slot has to be empty afterwards.
  const bool kept = ads && tracked_[ads].started;
  Registrations expected;
  expected.instance = kept ? Registrations::now().instance : nullptr;
  expected.side_menus = Registrations::now().side_menus;
  // The class names stay as keys with null values, because registrations are compared as whole
  // maps.
  for (auto& [cls, held] : expected.side_menus) held = nullptr;

  const std::optional<scene::NodeHandle> ads_node = scene.find("admob_mannager");
  engine.change_scene();
  // Drops the controllers that went with the old scene before build makes new ones. A new
  // controller at a reused address would otherwise inherit the old one's started flag and page.
  sync();
  ++figures_.scene_changes;
  // Only the started ad manager's node, with its subtree, outlives the change.
  for (const CreatedNode& n : world_->nodes) {
    if (scene.alive(n.handle) && !(kept && world_->below(n.handle, *ads_node))) {
      return "node " + scene.id(n.handle) + " outlived the scene change";
    }
  }
  if (kept != scene.find("admob_mannager").has_value()) {
    return "the started ad manager's node did not outlive the scene change";
  }
  if (Registrations::now() != expected) return "registration slots after the scene change";
  world_->build();
  sync();
  return check_tag_lookup();
}

std::optional<std::string> Soak::destroy(scene::NodeHandle node) {
  scene::Engine& engine = world_->engine();
  const scene::Scene& scene = engine.scene();
  auto in_subtree = [&](scene::NodeHandle n) { return world_->below(n, node); };
  std::vector<scene::NodeHandle> gone, staying;
  // The two lists and the expected slots are worked out before the destroy, because afterwards the
  // scene can no longer resolve the ids of the nodes that went.
  for (const CreatedNode& n : world_->nodes) {
    if (scene.alive(n.handle)) (in_subtree(n.handle) ? gone : staying).push_back(n.handle);
  }
  // Controllers are named after their classes, as are the nodes they are attached to.
  auto destroyed = [&](const scene::Controller* c) {
    return c && in_subtree(*scene.find(c->id()));
  };
  Registrations expected = Registrations::now();
  if (destroyed(expected.instance)) expected.instance = nullptr;
  for (auto& [cls, held] : expected.side_menus) {
    if (destroyed(held)) held = nullptr;
  }
  const auto before = states(*world_, scene);

  engine.destroy(node);
  sync();
  ++figures_.destroys;
  for (scene::NodeHandle n : gone) {
    if (scene.alive(n) || engine.is_button(n)) return "a node of the destroyed subtree lives on";
  }
  for (scene::NodeHandle n : staying) {
    if (!scene.alive(n)) return "a node outside the destroyed subtree is gone";
  }
  for (const auto& c : engine.controllers()) {
    if (!scene.find(c->id())) return "controller " + c->id() + " outlived its node";
  }
  if (Registrations::now() != expected) return "registration slots after the destroy";
  const Prediction none = unchanged(expected);
  // compare is given a prediction without lines, so what has been logged up to here is dropped
  // first.
  world_->lines.clear();
  return compare(none, before);
}

std::optional<std::string> Soak::compare(
    const Prediction& p, const std::vector<std::pair<scene::NodeHandle, bool>>& before) {
  const scene::Scene& scene = world_->engine().scene();
  const std::vector<std::string>& lines = world_->lines;
  for (std::size_t i = 0; i < std::max(lines.size(), p.lines.size()); ++i) {
    const std::string got = i < lines.size() ? lines[i] : "nothing";
    const std::string want = i < p.lines.size() ? p.lines[i] : "nothing";
    const bool same = want.starts_with("error: ") ? got.starts_with(want) : got == want;
    if (!same) return "line " + std::to_string(i + 1) + ": '" + got + "', expected '" + want + "'";
  }
  figures_.failures += static_cast<std::uint64_t>(p.failures);
  for (const auto& [n, shown] : before) {
    // Nodes that the event destroyed are skipped. may_change allows a change without requiring
    // one, while the leaves below demand an exact state.
    if (scene.alive(n) && scene.shown(n) != shown && !p.may_change_node(n)) {
      return "node " + scene.id(n) + " changed, which the event may not change";
    }
  }
  for (const auto& [n, shown] : p.leaves) {
    if (scene.shown(n) != shown) {
      return "node " + scene.id(n) + " is " + (shown ? "hidden" : "shown") + ", expected " +
             (shown ? "shown" : "hidden");
    }
  }
  if (Registrations::now() != p.registrations) return "registration slots";
  // predict removes used failures from its own copy of the script, so a failure that only one side
  // used up shows here.
  if (world_->ads.ready != p.ads.ready || world_->ads.failing != p.ads.failing) {
    return "the ad bridge used other failures than expected";
  }
  return check_tag_lookup();
}

// Sets the engine's search against a plain walk over the world's nodes. When several shown nodes
// share a tag, both have to settle on the same one.
std::optional<std::string> Soak::check_tag_lookup() {
  const scene::Engine& engine = world_->engine();
  for (std::string_view tag : {level_page_tag, other_page_tag}) {
    if (engine.scene().find_shown_with_tag(tag) != first_shown_with_tag(tag)) {
      return "the lookup of tag " + std::string(tag) + " disagrees with a walk of the scene";
    }
  }
  return std::nullopt;
}

void Soak::relaunch() {
  tracked_.clear();
  // The old world goes before the new one is built, so that two worlds do not share the static
  // registration slots. tracked_ is emptied with it, as its keys point to that world's
  // controllers.
  world_.reset();
  world_ = std::make_unique<World>(random_);
  quit_pending_ = false;
  sync();
}

void Soak::sync() {
  std::set<const scene::Controller*> live;
  for (const auto& c : world_->engine().controllers()) live.insert(c.get());
  std::erase_if(tracked_, [&](const auto& entry) { return !live.contains(entry.first); });
  // try_emplace leaves existing entries alone, so known controllers keep their started flag and
  // page, and new ones begin as not started.
  for (const scene::Controller* c : live) tracked_.try_emplace(c);
}

Prediction Soak::unchanged(const Registrations& registrations) const {
  Prediction p;
  p.registrations = registrations;
  p.quit_pending = quit_pending_;
  // A copy, so that predicting can use up failures while the real bridge still has them to meet.
  p.ads = world_->ads;
  return p;
}

std::optional<scene::NodeHandle> Soak::first_shown_with_tag(std::string_view tag) {
  const scene::Scene& scene = world_->engine().scene();
  for (const CreatedNode& n : world_->nodes) {
    if (n.tag == tag && scene.alive(n.handle) && scene.shown_in_hierarchy(n.handle)) {
      return n.handle;
    }
  }
  return std::nullopt;
}

std::optional<scene::NodeHandle> Soak::level_page(const scene::Controller& c) {
  const std::optional<scene::NodeHandle> page = tracked_[&c].level_page;
  if (!tracks_level_page(c.class_name()) || !page) return std::nullopt;
  // A page hidden since the last frame is still returned; only a destroyed one is dropped.
  if (!world_->engine().scene().alive(*page)) return std::nullopt;
  return page;
}

}  // namespace soak
