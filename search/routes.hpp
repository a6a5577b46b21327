// Walks over the screens that taps bring up from the one shown now, breadth first, each in a
// rehearsal (scene/rehearsal.hpp): the controllers' real handlers and frame hooks decide what
// each tap shows and hides, and the engine is given back as it was. A screen of a walk is what
// the nodes that controllers hold show. Every route is one a reader could make for real without
// changing anything she keeps: a tap that saves to her details or tools, opens a link or quits
// leads nowhere, and a tap on a controller that the rehearsal runs an understudy of (one that
// cannot give back its members, such as a tool's) leads only to what it opens, and no further.
//
// - reach_pages() learns which pages taps can bring up at all, and what the tap that first shows
//   each one brings up with it (where a page's title is found). It needs no layout: it taps the
//   buttons that the looks alone leave open, and takes two screens that show the same as one.
// - find_route() finds the shortest taps that a reader can make to a screen where the walk is to
//   end: on each screen it taps the buttons that the front end's hit test lets a reader tap
//   (draw/reach.hpp, laid out headless), so that its taps are those a reader would make, and it
//   ends on what the front end says a reader sees.
//
// Each walk keeps to a budget of work and stops short when it runs out, or when it is asked to
// give up (a quit waiting); what it found by then stands.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scene/engine.hpp"
#include "search/scene_pages.hpp"

namespace search {

// What a reader meets on the screen the engine shows now, as the front end lays it out.
struct OnScreen {
  // The buttons a reader can tap, in drawing order.
  std::vector<scene::NodeHandle> tappable;
  // The nodes of which a reader sees some.
  std::vector<scene::NodeHandle> seen;
};
using LookAtScreen = std::function<OnScreen(const scene::Engine&)>;

// Where nothing is laid out: the buttons shown, whatever lies over them, as a script may click
// them; and nothing known to be seen, so that only the way to a button ends there.
OnScreen unlaid_screen(const scene::Engine& engine);

// Whether a reader sees some of `node`: it or a node inside it is among those seen.
bool sees(const scene::Scene& scene, const OnScreen& screen, scene::NodeHandle node);

// The shown buttons less those under a later shown sibling that covers an overlay with a fill of
// its own, as a screen or a dialog's scrim does (roots overlay): what the looks alone, before any
// layout, leave open to a tap. The laid-out screen may leave a reader fewer (a page drawn over a
// header covers its buttons), never more; so it is what the pages are learned from, at the cost
// of a walk without layout, and never what a route is taken from.
std::vector<scene::NodeHandle> left_open_by_looks(const scene::Engine& engine,
                                                  const LookOf& look_of);
// In the same way, the shown nodes for which `wanted` holds that the looks alone leave in view,
// with no window to scroll anything out of it: what a headless run takes a reader to see.
std::vector<scene::NodeHandle> left_in_view_by_looks(
    const scene::Engine& engine, const LookOf& look_of,
    const std::function<bool(scene::NodeHandle)>& wanted);

// How much a walk may do: tap at most `taps` buttons and keep at most `screens` screens, and end
// as soon as `give_up` answers true (asked between taps).
struct Budget {
  std::size_t taps = 0;
  std::size_t screens = 0;
  std::function<bool()> give_up;
};

// The budget of a walk over the engine's scene: about 16 million steps of work, a tap costing one
// for each node that controllers hold and each controller, and 4 MiB of screens kept; so the
// walk of a large scene taps fewer buttons, and no walk takes more than a fraction of a second.
Budget budget_for(const scene::Engine& engine);

// Whether a walk looked at every screen it was to look at.
struct Walked {
  bool stopped_short = false;
  bool given_up = false;
  std::size_t taps = 0;
  std::size_t screens = 0;
};

// The line that says where a walk stopped short, for the front end to print.
std::string stopped_short_line(const Walked& walked);

struct Reach {
  // For each page of the ScenePages, by index: the texts that the tap that first showed it
  // brought up, in scene order (none for a page shown at the start); unset for a page that no
  // taps show.
  std::vector<std::optional<std::vector<scene::NodeHandle>>> revealed;
  Walked walked;
};

Reach reach_pages(scene::Engine& engine, const ScenePages& pages, const LookOf& look_of,
                  const Budget& budget);

struct Route {
  // The button nodes to tap, in order, one frame after each.
  std::vector<std::string> taps;
};

// Whether the walk has arrived, asked of each screen with what a reader meets there.
using Arrived = std::function<bool(const OnScreen& screen)>;

struct FoundRoute {
  std::optional<Route> route;
  Walked walked;
};

// The shortest taps from the engine's current screen to one where `arrived` answers true. It is
// asked only where `goal`, the node a reader is to meet there, shows, so that a screen from which
// no tap leads on is laid out only if it may be the one.
FoundRoute find_route(scene::Engine& engine, const LookAtScreen& look, scene::NodeHandle goal,
                      const Arrived& arrived, const Budget& budget);

// Taps `route` on the engine for real, a frame after each tap; false when a button of it does
// not show as a button when its turn comes.
inline bool play_route(scene::Engine& engine, const Route& route) {
  return engine.play_taps(route.taps);
}

}  // namespace search
