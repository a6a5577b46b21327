// The switch between the guide home menu and the diet home menu that GameManager1 and the diet
// guide share: always over the pair (GuideHomeMenu, DietHomeMenu), in that order.
#pragma once

#include <cstddef>

#include "scene/groups.hpp"
#include "scene/node_ref.hpp"

namespace hub {

enum class HomeMenu : std::size_t { guide, diet, none };

// Shows the chosen menu and hides the other; `none` hides both.
inline void switch_home_menu(const scene::NodeRef& guide_menu, const scene::NodeRef& diet_menu,
                             HomeMenu shown) {
  scene::radio_show(scene::Group<2>{guide_menu, diet_menu}, static_cast<std::size_t>(shown));
}

}  // namespace hub
