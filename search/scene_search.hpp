// Search over a live scene as a reader meets it: its pages that some route of taps reaches from
// the current screen, each titled as the reader sees it when it opens: the first text the last
// tap brought up, such as a topic's title in the header, or for a section inside a page (a week
// page, a tab, a step) its own heading.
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
  // Walks the routes from the engine's current screen and gives the engine back as it was. The
  // search screen, when the scene has one, is left out of the pages.
  SceneSearch(scene::Engine& engine, const LookOf& look_of, const Tappable& tappable);

  const Index& index() const { return index_; }
  // The route to a page of the index, from the screen the search was built on.
  const Route& route(std::size_t page) const { return routes_[page]; }

 private:
  Index index_;
  std::vector<Route> routes_;
};

}  // namespace search
