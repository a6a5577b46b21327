// Search over a live scene as a reader meets it: its pages that taps can bring up from the screen
// it is made on, each titled as the reader sees it when it opens: the first text the tap that
// shows it brought up, such as a topic's title in the header, or for a section inside a page (a
// week page, a tab, a step) its own heading. The taps a reader makes to a page, from the screen
// the engine shows, are found by the front end's hit test when they are first asked for, and kept
// until that screen changes.
#pragma once

#include <optional>
#include <vector>

#include "scene/engine.hpp"
#include "search/index.hpp"
#include "search/routes.hpp"
#include "search/scene_pages.hpp"

namespace search {

class SceneSearch {
 public:
  // Learns the pages from the engine's current screen and gives the engine back as it was. The
  // search screen, when the scene has one, is left out of the pages.
  SceneSearch(scene::Engine& engine, const LookOf& look_of, const Budget& budget);

  const Index& index() const { return index_; }
  // How the walk that found the pages went.
  const Walked& walked() const { return walked_; }

  // The taps to a page of the index from the screen the engine shows, to where a reader sees
  // it; none when a reader's taps do not reach it within the budget. `walked`, when given, is set
  // to how the walk went (untouched for a route kept).
  std::optional<Route> route(std::size_t page, const LookAtScreen& look, const Budget& budget,
                             Walked* walked = nullptr);
  // The screen is another now: the routes found are let go.
  void forget_routes();

 private:
  scene::Engine& engine_;
  Index index_;
  Walked walked_;
  std::vector<scene::NodeHandle> page_nodes_;
  // Unset until asked for.
  std::vector<std::optional<std::optional<Route>>> routes_;
};

}  // namespace search
