/*
 * Lays the scene out afresh on each call and keeps, from the boxes the hit test reports as
 * tappable, the nodes that the engine counts as buttons.
 */
#include "front/tappable.hpp"

#include "draw/reach.hpp"
#include "front/scene_looks.hpp"

namespace front {

std::vector<scene::NodeHandle> tappable_buttons(const scene::Engine& engine,
                                                const draw::Looks& looks,
                                                const draw::Viewport& viewport,
                                                draw::Measure& measure,
                                                const draw::AdPreview& ads) {
  const draw::Screen screen =
      draw::lay_out(engine.scene(), buttons_of(engine), looks, viewport, measure, {}, ads);
  std::vector<scene::NodeHandle> out;
  for (std::size_t i : draw::tappable_boxes(screen)) {
    const std::optional<scene::NodeHandle>& node = screen.boxes[i].node;
    // A box may have no node, and a tappable node need not be a button; both are dropped.
    if (node && engine.is_button(*node)) out.push_back(*node);
  }
  return out;
}

}  // namespace front
