// The steps that the category hubs and the diet guide share: opening one category of a
// categories screen, closing it for the home screen, and the frame hook that tracks the active
// level page and answers the back key.
#pragma once

#include <cstddef>
#include <string_view>

#include "scene/engine.hpp"
#include "scene/node_ref.hpp"
#include "steps/groups.hpp"

namespace steps {

// The scene tag of the pages that a category switch closes.
inline constexpr std::string_view level_page_tag = "LevelPannels";

// The debug line written after a return's interstitial request, whether or not one was shown.
inline constexpr std::string_view interstitial_requested = "Interstitial is ahowing";

// Hide the home panel, show the categories screen, radio-show the title at `title_place`, hide
// the active level page if live, radio-show the panel at `panel_place`.
template <class Titles, class Panels>
void open_category(const scene::NodeRef& home, const scene::NodeRef& categories,
                   const Titles& titles, std::size_t title_place,
                   const scene::NodeRef& active_level_page, const Panels& panels,
                   std::size_t panel_place) {
  home.hide();
  categories.show();
  radio_show(titles, title_place);
  scene::hide_if_live(active_level_page);
  radio_show(panels, panel_place);
}

// Show the home panel, then hide the categories screen.
inline void show_home(const scene::NodeRef& home, const scene::NodeRef& categories) {
  home.show();
  categories.hide();
}

// Hide every title, the active level page if live, and every panel, in that order.
template <class Titles, class Panels>
void close_categories(const Titles& titles, const scene::NodeRef& active_level_page,
                      const Panels& panels) {
  hide_all(titles);
  scene::hide_if_live(active_level_page);
  hide_all(panels);
}

// A hub's frame hook: re-find the active level page first, then show the quit prompt if the
// back key went down in this frame. The prompt is tested only then.
inline void track_level_page_and_back_key(scene::Engine& engine, scene::NodeRef& active_level_page,
                                          const scene::NodeRef& quit_panel) {
  active_level_page = engine.find_shown_with_tag(level_page_tag);
  if (engine.key_down(scene::Engine::back_key)) quit_panel.show();
}

}  // namespace steps
