#include "search/routes.hpp"

#include <algorithm>
#include <unordered_map>

#include "scene/rehearsal.hpp"

namespace search {
namespace {

// The own states of the held nodes, which are all that taps change.
using Screen = std::vector<bool>;

constexpr std::size_t work_per_walk = std::size_t{1} << 24;
constexpr std::size_t screen_bits_per_walk = std::size_t{1} << 25;
constexpr std::size_t most_taps = 65536, fewest_taps = 64;
constexpr std::size_t most_screens = 4096, fewest_screens = 16;

// The screens a walk has seen, each with the tap that first led to it, in a rehearsal.
class Walk {
 public:
  // `by_sight`: two screens count as one when the held nodes that show in them are the same.
  Walk(scene::Engine& engine, const Budget& budget, bool by_sight)
      : engine_(engine),
        rehearsal_(engine),
        held_(held_nodes(engine)),
        budget_(budget),
        by_sight_(by_sight) {
    screens_.push_back(own_states());
    steps_.push_back({std::nullopt, ""});
    seen_.emplace(key(), 0);
  }

  std::size_t size() const { return screens_.size(); }
  const Walked& walked() const { return walked_; }

  // Brings screen `at` up again, and the frame hooks find what they track in it.
  void show(std::size_t at) {
    const Screen& s = screens_[at];
    scene::Scene& scene = engine_.scene();
    for (std::size_t i = 0; i < held_.size(); ++i) {
      if (scene.shown(held_[i]) != s[i]) scene.set_shown(held_[i], s[i]);
    }
    rehearsal_.frame_hooks();
  }

  // False once the budget is spent or the walk was asked to give up.
  bool may_go_on() {
    if (walked_.stopped_short) return false;
    if (budget_.give_up && budget_.give_up()) walked_.given_up = true;
    if (walked_.given_up || walked_.taps >= budget_.taps) walked_.stopped_short = true;
    return !walked_.stopped_short;
  }

  // Taps the button `id` on screen `from`, and a frame's hooks after it; the screen it leads to
  // when that is new to the walk, which the engine then shows. A tap that quits leads nowhere.
  std::optional<std::size_t> tap(std::size_t from, const std::string& id) {
    show(from);
    std::optional<scene::NodeHandle> button = engine_.scene().find(id);
    if (!button || !rehearsal_.may_tap(*button)) return std::nullopt;
    ++walked_.taps;
    engine_.click(*button);
    rehearsal_.frame_hooks();
    if (rehearsal_.take_quit()) return std::nullopt;
    auto [it, added] = seen_.try_emplace(key(), screens_.size());
    if (!added) return std::nullopt;
    if (screens_.size() >= budget_.screens) {
      seen_.erase(it);
      walked_.stopped_short = true;
      return std::nullopt;
    }
    screens_.push_back(own_states());
    steps_.push_back({from, id});
    walked_.screens = screens_.size();
    return screens_.size() - 1;
  }

  Route route_to(std::size_t at) const {
    Route route;
    for (std::optional<std::size_t> s = at; s && steps_[*s].from; s = steps_[*s].from) {
      route.taps.push_back(steps_[*s].tap);
    }
    std::reverse(route.taps.begin(), route.taps.end());
    return route;
  }

 private:
  struct Step {
    // Into the screens seen; none for the screen the walk starts from.
    std::optional<std::size_t> from;
    std::string tap;
  };

  Screen own_states() const {
    Screen s(held_.size());
    for (std::size_t i = 0; i < held_.size(); ++i) s[i] = engine_.scene().shown(held_[i]);
    return s;
  }
  Screen key() const {
    if (!by_sight_) return own_states();
    Screen s(held_.size());
    for (std::size_t i = 0; i < held_.size(); ++i) {
      s[i] = engine_.scene().shown_in_hierarchy(held_[i]);
    }
    return s;
  }

  scene::Engine& engine_;
  scene::Rehearsal rehearsal_;
  const std::vector<scene::NodeHandle> held_;
  const Budget& budget_;
  const bool by_sight_;
  std::vector<Screen> screens_;
  std::vector<Step> steps_;
  std::unordered_map<Screen, std::size_t> seen_;
  Walked walked_{.screens = 1};
};

std::vector<std::string> ids_of(const scene::Engine& engine,
                                const std::vector<scene::NodeHandle>& buttons) {
  std::vector<std::string> ids;
  ids.reserve(buttons.size());
  for (scene::NodeHandle b : buttons) ids.push_back(engine.scene().id(b));
  return ids;
}

}  // namespace

std::vector<scene::NodeHandle> shown_buttons(const scene::Engine& engine) {
  std::vector<scene::NodeHandle> out;
  const scene::Scene& scene = engine.scene();
  std::vector<scene::NodeHandle> pending = scene.roots();
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    scene::NodeHandle node = pending.back();
    pending.pop_back();
    if (!scene.shown(node)) continue;
    if (engine.is_button(node)) out.push_back(node);
    std::vector<scene::NodeHandle> children = scene.children(node);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return out;
}

Budget budget_for(const scene::Engine& engine) {
  const std::size_t held = held_nodes(engine).size();
  const std::size_t per_tap = held + engine.controllers().size() + 1;
  Budget budget;
  budget.taps = std::clamp(work_per_walk / per_tap, fewest_taps, most_taps);
  budget.screens = std::clamp(screen_bits_per_walk / (held + 1), fewest_screens, most_screens);
  return budget;
}

std::string stopped_short_line(const Walked& walked) {
  const std::string after =
      std::to_string(walked.taps) + " taps and " + std::to_string(walked.screens) + " screens";
  if (walked.given_up) return "search: the walk of taps gave way to a quit after " + after;
  return "search: the walk of taps stopped short at its budget, after " + after +
         ": what lies further is not found";
}

Reach reach_pages(scene::Engine& engine, const ScenePages& pages, const Budget& budget) {
  Reach reach;
  reach.revealed.resize(pages.pages.size());
  std::size_t unreached = pages.pages.size();
  const scene::Scene& scene = engine.scene();
  auto visible_texts = [&] {
    std::vector<bool> v(pages.texts.size());
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = scene.shown_in_hierarchy(pages.texts[i].node);
    return v;
  };

  Walk walk(engine, budget, true);
  // Notes the pages that show on the screen the engine is on, reached by a tap from `from`;
  // what the tap revealed is found only when a page is new, since it needs both screens' texts.
  auto note_pages = [&](std::size_t screen, std::optional<std::size_t> from) {
    std::vector<bool> now, before;
    for (std::size_t p = 0; p < pages.pages.size(); ++p) {
      if (reach.revealed[p] || !scene.shown_in_hierarchy(pages.page_nodes[p])) continue;
      if (from && now.empty()) {
        now = visible_texts();
        walk.show(*from);
        before = visible_texts();
        walk.show(screen);
      }
      std::vector<scene::NodeHandle>& revealed = reach.revealed[p].emplace();
      for (std::size_t t = 0; t < now.size(); ++t) {
        if (now[t] && !before[t]) revealed.push_back(pages.texts[t].node);
      }
      --unreached;
    }
  };
  note_pages(0, std::nullopt);

  for (std::size_t at = 0; at < walk.size() && unreached > 0; ++at) {
    walk.show(at);
    for (const std::string& id : ids_of(engine, shown_buttons(engine))) {
      if (!walk.may_go_on()) break;
      if (std::optional<std::size_t> next = walk.tap(at, id)) note_pages(*next, at);
      if (unreached == 0) break;
    }
    if (walk.walked().stopped_short) break;
  }
  reach.walked = walk.walked();
  return reach;
}

FoundRoute find_route(scene::Engine& engine, const Tappable& tappable, const Arrived& arrived,
                      const Budget& budget) {
  FoundRoute found;
  Walk walk(engine, budget, false);
  for (std::size_t at = 0; at < walk.size(); ++at) {
    walk.show(at);
    const std::vector<scene::NodeHandle> buttons = tappable(engine);
    if (arrived(buttons)) {
      found.route = walk.route_to(at);
      break;
    }
    for (const std::string& id : ids_of(engine, buttons)) {
      if (!walk.may_go_on()) break;
      walk.tap(at, id);
    }
    if (walk.walked().stopped_short) break;
  }
  found.walked = walk.walked();
  return found;
}

}  // namespace search
