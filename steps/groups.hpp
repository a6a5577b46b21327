// Radio shows over a controller's fixed groups of node references: every member is set in the
// group's order, so an unset member ends the operation exactly there.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "scene/node_ref.hpp"

namespace steps {

// A group of references to a controller's fields, in the group's own order.
template <std::size_t N>
using Group = std::array<std::reference_wrapper<const scene::NodeRef>, N>;

// Shows the member at `chosen` and hides every other one, visiting members in group order.
// A `chosen` past the end hides them all.
template <class Members>
void radio_show(const Members& group, std::size_t chosen) {
  std::size_t place = 0;
  for (const scene::NodeRef& member : group) member.set_shown(place++ == chosen);
}

template <class Members>
void hide_all(const Members& group) {
  for (const scene::NodeRef& member : group) member.hide();
}

}  // namespace steps
