/*
 * Finds the shortest taps to each page by walking a graph whose nodes are combinations of shown
 * and hidden held nodes. find_routes() numbers each new combination, notes the screen and the
 * button it came from, and clicks onward in that order, so a page is first met after the fewest
 * rehearsed taps. Routes are read back along those links. The whole walk shares one live scene, so
 * the scene is set to the wanted screen before it is read or clicked. play_route() repeats a route
 * with real clicks and frames.
 */
#include "search/routes.hpp"

#include <deque>
#include <unordered_map>

#include "scene/rehearsal.hpp"

namespace search {
namespace {

// The own states of the held nodes, which are all that taps change.
using Screen = std::vector<bool>;

// Entry i tells how screen i of `screens` was reached; the two vectors must grow together, or
// routes are read back through the wrong taps.
struct Step {
  // Into the screens seen; none for the screen the walk starts from.
  std::optional<std::size_t> from;
  std::string tap;
};

void collect_buttons(const scene::Engine& engine, const LookOf& look_of,
                     const std::vector<scene::NodeHandle>& siblings, bool overlay,
                     std::vector<scene::NodeHandle>& out) {
  const scene::Scene& scene = engine.scene();
  std::size_t first = 0;
  // The last such cover wins. With shown siblings A, B and C, where B has a fill and neither width
  // nor height, first becomes 1: A and all under it are skipped, while B and C are searched.
  for (std::size_t i = 0; overlay && i < siblings.size(); ++i) {
    const look::Look* l = look_of(siblings[i]);
    if (scene.shown(siblings[i]) && l && l->fill && !l->width && !l->height) first = i;
  }
  for (std::size_t i = first; i < siblings.size(); ++i) {
    scene::NodeHandle n = siblings[i];
    if (!scene.shown(n)) continue;
    if (engine.is_button(n)) out.push_back(n);
    const look::Look* l = look_of(n);
    collect_buttons(engine, look_of, scene.children(n), l && l->arrange == look::Arrange::overlay,
                    out);
  }
}

}  // namespace

std::vector<scene::NodeHandle> uncovered_buttons(const scene::Engine& engine,
                                                 const LookOf& look_of) {
  std::vector<scene::NodeHandle> out;
  collect_buttons(engine, look_of, engine.scene().roots(), true, out);
  return out;
}

std::vector<std::optional<Route>> find_routes(scene::Engine& engine, const ScenePages& pages,
                                              const Tappable& tappable) {
  scene::Scene& scene = engine.scene();
  const std::vector<scene::NodeHandle> held = held_nodes(engine);
  auto capture = [&] {
    Screen s(held.size());
    for (std::size_t i = 0; i < held.size(); ++i) s[i] = scene.shown(held[i]);
    return s;
  };
  auto visible_texts = [&] {
    std::vector<bool> v(pages.texts.size());
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = scene.shown_in_hierarchy(pages.texts[i].node);
    return v;
  };

  std::vector<std::optional<Route>> routes(pages.pages.size());
  std::size_t unreached = routes.size();
  scene::Rehearsal rehearsal(engine);
  auto show = [&](const Screen& s) {
    for (std::size_t i = 0; i < held.size(); ++i) {
      if (scene.shown(held[i]) != s[i]) scene.set_shown(held[i], s[i]);
    }
    rehearsal.frame_hooks();
  };
  std::vector<Screen> screens = {capture()};
  std::vector<Step> steps = {{std::nullopt, ""}};
  std::unordered_map<Screen, std::size_t> seen = {{screens.front(), 0}};

  // Notes the pages that show on the screen the engine is on, reached by a tap from `from`;
  // what the tap revealed is found only when a page is new, since it needs both screens' texts.
  auto note_pages = [&](std::size_t screen, std::optional<std::size_t> from) {
    std::vector<bool> now, before;
    for (std::size_t p = 0; p < routes.size(); ++p) {
      if (routes[p] || !scene.shown_in_hierarchy(pages.page_nodes[p])) continue;
      Route r;
      for (std::optional<std::size_t> at = screen; at && steps[*at].from; at = steps[*at].from) {
        r.taps.insert(r.taps.begin(), steps[*at].tap);
      }
      // Both text lists are taken once, at the first new page. The scene must go back to `screen`
      // afterwards, as the remaining pages are tested against what it shows. The starting screen
      // has no `from`, so its lists stay empty and nothing counts as revealed.
      if (from && now.empty()) {
        now = visible_texts();
        show(screens[*from]);
        before = visible_texts();
        show(screens[screen]);
      }
      for (std::size_t t = 0; t < now.size(); ++t) {
        if (now[t] && !before[t]) r.revealed.push_back(pages.texts[t].node);
      }
      routes[p] = std::move(r);
      --unreached;
    }
  };
  note_pages(0, std::nullopt);

  for (std::size_t at = 0; at < screens.size() && unreached > 0; ++at) {
    show(screens[at]);
    std::vector<std::string> buttons;
    for (scene::NodeHandle b : tappable(engine)) buttons.push_back(scene.id(b));
    for (const std::string& id : buttons) {
      // The previous click changed the scene, so each button starts again from this screen.
      show(screens[at]);
      std::optional<scene::NodeHandle> button = scene.find(id);
      if (!button || !engine.rehearsable(*button)) continue;
      engine.click(*button);
      rehearsal.frame_hooks();
      // A tap that quits leads to no page.
      if (rehearsal.take_quit()) continue;
      Screen next = capture();
      // Taps that end in a known combination add nothing, which keeps opening and closing a panel
      // from looping forever. At the cap a new screen is dropped before its pages are noted.
      if (seen.contains(next) || screens.size() >= max_screens) continue;
      seen.emplace(next, screens.size());
      screens.push_back(std::move(next));
      steps.push_back({at, id});
      note_pages(screens.size() - 1, at);
      if (unreached == 0) break;
    }
  }
  return routes;
}

bool play_route(scene::Engine& engine, const Route& route) {
  // On false the taps already made stay in effect.
  for (const std::string& id : route.taps) {
    std::optional<scene::NodeHandle> button = engine.scene().find(id);
    if (!button || !engine.is_button(*button) || !engine.scene().shown_in_hierarchy(*button)) {
      return false;
    }
    engine.click(*button);
    engine.run_frame();
  }
  return true;
}

}  // namespace search
