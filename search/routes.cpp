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

// Which nodes show, in time proportional to their number rather than to their depth: taps change
// only the own states of the held nodes, so whether the other nodes on the way up from a node
// show is found once, and each look goes through the held nodes alone, parents first.
class Sight {
 public:
  struct Watch {
    // The nearest held node from the watched one up, itself included.
    std::optional<std::size_t> held;
    // Whether the nodes below that one (or below the root) on the way up show.
    bool path_shown = true;
  };

  Sight(const scene::Scene& scene, const std::vector<scene::NodeHandle>& held)
      : scene_(scene), shown_(held.size()) {
    for (std::size_t i = 0; i < held.size(); ++i) place_.emplace(held[i].index, i);
    up_.reserve(held.size());
    for (scene::NodeHandle h : held) {
      std::optional<scene::NodeHandle> parent = scene.parent(h);
      up_.push_back(parent ? watch(*parent) : Watch{});
    }
    scene.visit([&](scene::NodeHandle n) {
      if (auto it = place_.find(n.index); it != place_.end()) order_.push_back(it->second);
    });
  }

  Watch watch(scene::NodeHandle node) const {
    Watch w;
    for (std::optional<scene::NodeHandle> n = node; n; n = scene_.parent(*n)) {
      if (auto it = place_.find(n->index); it != place_.end()) {
        w.held = it->second;
        break;
      }
      w.path_shown = w.path_shown && scene_.shown(*n);
    }
    return w;
  }
  // Looks again at the held nodes, whose own states are `own`.
  void look(const std::vector<bool>& own) {
    for (std::size_t i : order_) shown_[i] = own[i] && shows(up_[i]);
  }
  // As of the last look.
  bool shows(const Watch& w) const { return w.path_shown && (!w.held || shown_[*w.held]); }
  const std::vector<bool>& held_shown() const { return shown_; }

 private:
  const scene::Scene& scene_;
  std::unordered_map<std::uint32_t, std::size_t> place_;
  std::vector<Watch> up_;
  // Parents before children.
  std::vector<std::size_t> order_;
  std::vector<bool> shown_;
};

// The screens a walk has seen, each with the tap that first led to it, in a rehearsal.
class Walk {
 public:
  // `by_sight`: two screens count as one when the held nodes that show in them are the same.
  Walk(scene::Engine& engine, const Budget& budget, bool by_sight)
      : engine_(engine),
        rehearsal_(engine),
        held_(held_nodes(engine)),
        sight_(engine.scene(), held_),
        budget_(budget),
        by_sight_(by_sight) {
    now_ = own_states();
    screens_.push_back(now_);
    ends_.push_back(false);
    steps_.push_back({std::nullopt, ""});
    seen_.emplace(by_sight_ ? key() : now_, 0);
    on_ = 0;
  }

  std::size_t size() const { return screens_.size(); }
  // Whether taps lead on from screen `at`: not from one that a tap on an understudy opened.
  bool leads_on(std::size_t at) const { return !ends_[at]; }
  const Walked& walked() const { return walked_; }
  // What shows on the screen the engine is on.
  const Sight& sight() {
    sight_.look(now_);
    return sight_;
  }

  // Brings screen `at` up again, and the frame hooks find what they track in it.
  void show(std::size_t at) {
    if (on_ == at) return;
    const Screen& s = screens_[at];
    scene::Scene& scene = engine_.scene();
    for (std::size_t i = 0; i < held_.size(); ++i) {
      if (now_[i] != s[i]) scene.set_shown(held_[i], s[i]);
    }
    rehearsal_.frame_hooks();
    now_ = own_states();
    on_ = at;
  }

  // False once the budget is spent or the walk was asked to give up.
  bool may_go_on() {
    if (walked_.stopped_short) return false;
    if (budget_.give_up && budget_.give_up()) walked_.given_up = true;
    if (walked_.given_up || walked_.taps >= budget_.taps) walked_.stopped_short = true;
    return !walked_.stopped_short;
  }

  // Taps the button `id` on screen `from`, and a frame's hooks after it; the screen it leads to
  // when that is new to the walk, which the engine then shows. A tap that quits, or that does
  // what lasts (rehearsal.hpp), leads nowhere: a route played for real never makes it. A tap on
  // an understudy, whose members are not its controller's, leads only to what it opens, and no
  // further, so that a route makes at most one such tap, its last, and only to open.
  std::optional<std::size_t> tap(std::size_t from, const std::string& id) {
    std::optional<scene::NodeHandle> button = engine_.scene().find(id);
    if (ends_[from] || !button || !rehearsal_.may_tap(*button)) return std::nullopt;
    const bool stood_in = rehearsal_.stood_in(*button);
    show(from);
    ++walked_.taps;
    engine_.click(*button);
    rehearsal_.frame_hooks();
    on_.reset();
    const bool quit = rehearsal_.take_quit();
    const bool lasting = rehearsal_.take_lasting();
    now_ = own_states();
    if (quit || lasting) return std::nullopt;
    if (now_ == screens_[from]) {
      on_ = from;
      return std::nullopt;
    }
    if (stood_in && !opens(screens_[from], now_)) return std::nullopt;
    auto [it, added] = seen_.try_emplace(by_sight_ ? key() : now_, screens_.size());
    // The same screen reached by taps that lead on is walked on from, after all.
    if (!added && (stood_in || !ends_[it->second])) return std::nullopt;
    if (screens_.size() >= budget_.screens) {
      if (added) seen_.erase(it);
      walked_.stopped_short = true;
      return std::nullopt;
    }
    it->second = screens_.size();
    on_ = screens_.size();
    screens_.push_back(now_);
    ends_.push_back(stood_in);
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

  // Whether a held node that did not show of its own in `before` does in `after`.
  static bool opens(const Screen& before, const Screen& after) {
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (after[i] && !before[i]) return true;
    }
    return false;
  }
  Screen own_states() const {
    Screen s(held_.size());
    for (std::size_t i = 0; i < held_.size(); ++i) s[i] = engine_.scene().shown(held_[i]);
    return s;
  }
  // What shows of the held nodes.
  Screen key() {
    sight_.look(now_);
    return sight_.held_shown();
  }

  scene::Engine& engine_;
  scene::Rehearsal rehearsal_;
  const std::vector<scene::NodeHandle> held_;
  Sight sight_;
  const Budget& budget_;
  const bool by_sight_;
  std::vector<Screen> screens_;
  // For each screen, whether a tap on an understudy opened it.
  std::vector<bool> ends_;
  // The own states of the held nodes as the engine has them now, and the screen that they are,
  // if any.
  Screen now_;
  std::optional<std::size_t> on_;
  std::vector<Step> steps_;
  std::unordered_map<Screen, std::size_t> seen_;
  Walked walked_{.screens = 1};
};

// The nodes that the looks alone leave open (left_open_by_looks()), found on each screen of a
// walk from a tree made once of the nodes that matter to it: those wanted (the buttons, say), the
// nodes above them, and the siblings that may cover them. The rest of the scene is never visited
// again.
class OpenByLooks {
 public:
  using Wanted = std::function<bool(scene::NodeHandle)>;

  OpenByLooks(const scene::Engine& engine, const LookOf& look_of, const Wanted& wanted)
      : scene_(engine.scene()),
        roots_(kept(engine, engine.scene().roots(), true, look_of, wanted)) {}
  OpenByLooks(const scene::Engine& engine, const LookOf& look_of)
      : OpenByLooks(engine, look_of,
                    [&engine](scene::NodeHandle n) { return engine.is_button(n); }) {}

  std::vector<scene::NodeHandle> now() const {
    std::vector<scene::NodeHandle> out;
    collect(roots_, true, out);
    return out;
  }

 private:
  struct Item {
    scene::NodeHandle node;
    bool wanted = false;
    // Fills an overlay with a fill of its own: what was drawn before it is covered.
    bool covers = false;
    // Its children overlay each other.
    bool overlay = false;
    std::vector<Item> children;
  };

  static std::vector<Item> kept(const scene::Engine& engine, scene::Scene::Siblings siblings,
                                bool overlay, const LookOf& look_of, const Wanted& wanted) {
    std::vector<Item> items;
    for (scene::NodeHandle n : siblings) {
      const look::Look* l = look_of(n);
      Item item;
      item.node = n;
      item.wanted = wanted(n);
      item.covers = overlay && l && l->fill && !l->width && !l->height;
      item.overlay = l && l->arrange == look::Arrange::overlay;
      item.children = kept(engine, engine.scene().children(n), item.overlay, look_of, wanted);
      if (item.wanted || item.covers || !item.children.empty()) items.push_back(std::move(item));
    }
    return items;
  }

  void collect(const std::vector<Item>& items, bool overlay,
               std::vector<scene::NodeHandle>& out) const {
    std::size_t first = 0;
    for (std::size_t i = 0; overlay && i < items.size(); ++i) {
      if (items[i].covers && scene_.shown(items[i].node)) first = i;
    }
    for (std::size_t i = first; i < items.size(); ++i) {
      const Item& item = items[i];
      if (!scene_.shown(item.node)) continue;
      if (item.wanted) out.push_back(item.node);
      collect(item.children, item.overlay, out);
    }
  }

  const scene::Scene& scene_;
  std::vector<Item> roots_;
};

std::vector<std::string> ids_of(const scene::Engine& engine,
                                const std::vector<scene::NodeHandle>& buttons) {
  std::vector<std::string> ids;
  ids.reserve(buttons.size());
  for (scene::NodeHandle b : buttons) ids.push_back(engine.scene().id(b));
  return ids;
}

}  // namespace

OnScreen unlaid_screen(const scene::Engine& engine) {
  OnScreen out;
  const scene::Scene& scene = engine.scene();
  // Last siblings pushed first, so that the first is taken first.
  std::vector<scene::NodeHandle> pending;
  auto push = [&pending](scene::Scene::Siblings siblings) {
    const std::size_t first = pending.size();
    pending.insert(pending.end(), siblings.begin(), siblings.end());
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
  };
  push(scene.roots());
  while (!pending.empty()) {
    scene::NodeHandle node = pending.back();
    pending.pop_back();
    if (!scene.shown(node)) continue;
    if (engine.is_button(node)) out.tappable.push_back(node);
    push(scene.children(node));
  }
  return out;
}

bool sees(const scene::Scene& scene, const OnScreen& screen, scene::NodeHandle node) {
  for (scene::NodeHandle seen : screen.seen) {
    for (std::optional<scene::NodeHandle> n = seen; n; n = scene.parent(*n)) {
      if (*n == node) return true;
    }
  }
  return false;
}

std::vector<scene::NodeHandle> left_open_by_looks(const scene::Engine& engine,
                                                  const LookOf& look_of) {
  return OpenByLooks(engine, look_of).now();
}

std::vector<scene::NodeHandle> left_in_view_by_looks(
    const scene::Engine& engine, const LookOf& look_of,
    const std::function<bool(scene::NodeHandle)>& wanted) {
  return OpenByLooks(engine, look_of, wanted).now();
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

Reach reach_pages(scene::Engine& engine, const ScenePages& pages, const LookOf& look_of,
                  const Budget& budget) {
  Reach reach;
  reach.revealed.resize(pages.pages.size());
  std::size_t unreached = pages.pages.size();
  Walk walk(engine, budget, true);
  const OpenByLooks open(engine, look_of);
  std::vector<Sight::Watch> page_watches, text_watches;
  const Sight& sight = walk.sight();
  for (scene::NodeHandle p : pages.page_nodes) page_watches.push_back(sight.watch(p));
  for (const SceneText& t : pages.texts) text_watches.push_back(sight.watch(t.node));
  auto visible_texts = [&] {
    const Sight& current = walk.sight();
    std::vector<bool> v(text_watches.size());
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = current.shows(text_watches[i]);
    return v;
  };
  // Notes the pages that show on the screen the engine is on, reached by a tap from `from`;
  // what the tap revealed is found only when a page is new, since it needs both screens' texts.
  auto note_pages = [&](std::size_t screen, std::optional<std::size_t> from) {
    const Sight& current = walk.sight();
    std::vector<std::size_t> shown;
    for (std::size_t p = 0; p < pages.pages.size(); ++p) {
      if (!reach.revealed[p] && current.shows(page_watches[p])) shown.push_back(p);
    }
    if (shown.empty()) return;
    std::vector<scene::NodeHandle> revealed;
    const bool titled_by_tap =
        std::any_of(shown.begin(), shown.end(), [&](std::size_t p) { return !pages.parents[p]; });
    if (from && titled_by_tap) {
      const std::vector<bool> now = visible_texts();
      walk.show(*from);
      const std::vector<bool> before = visible_texts();
      walk.show(screen);
      for (std::size_t t = 0; t < now.size(); ++t) {
        if (now[t] && !before[t]) revealed.push_back(pages.texts[t].node);
      }
    }
    for (std::size_t p : shown) reach.revealed[p] = revealed;
    unreached -= shown.size();
  };
  note_pages(0, std::nullopt);

  for (std::size_t at = 0; at < walk.size() && unreached > 0; ++at) {
    if (!walk.leads_on(at)) continue;
    walk.show(at);
    for (const std::string& id : ids_of(engine, open.now())) {
      if (!walk.may_go_on()) break;
      if (std::optional<std::size_t> next = walk.tap(at, id)) note_pages(*next, at);
      if (unreached == 0) break;
    }
    if (walk.walked().stopped_short) break;
  }
  reach.walked = walk.walked();
  return reach;
}

FoundRoute find_route(scene::Engine& engine, const LookAtScreen& look, scene::NodeHandle goal,
                      const Arrived& arrived, const Budget& budget) {
  FoundRoute found;
  Walk walk(engine, budget, false);
  for (std::size_t at = 0; at < walk.size(); ++at) {
    walk.show(at);
    const bool may_arrive = engine.scene().alive(goal) && engine.scene().shown_in_hierarchy(goal);
    if (!may_arrive && !walk.leads_on(at)) continue;
    const OnScreen screen = look(engine);
    if (may_arrive && arrived(screen)) {
      found.route = walk.route_to(at);
      break;
    }
    if (!walk.leads_on(at)) continue;
    for (const std::string& id : ids_of(engine, screen.tappable)) {
      if (!walk.may_go_on()) break;
      walk.tap(at, id);
    }
    if (walk.walked().stopped_short) break;
  }
  found.walked = walk.walked();
  return found;
}

}  // namespace search
