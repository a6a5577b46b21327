/*
 * Lays the screen out once and reads two lists from it, in separate passes over the same boxes:
 * what can be tapped and what can be seen.
 */
#include "front/on_screen.hpp"

#include "draw/reach.hpp"
#include "front/scene_looks.hpp"

namespace front {

OnScreen on_screen(const scene::Engine& engine, const draw::Looks& looks,
                   const draw::Viewport& viewport, draw::Measure& measure,
                   const draw::AdPreview& ads) {
  const draw::Screen screen =
      draw::lay_out(engine.scene(), buttons_of(engine), looks, viewport, measure, {}, ads);
  OnScreen out;
  for (std::size_t i : draw::tappable_boxes(screen)) {
    const std::optional<scene::NodeHandle>& node = screen.boxes[i].node;
    if (node && engine.is_button(*node)) out.tappable.push_back(*node);
  }
  const std::vector<bool> hidden = draw::hidden_under_opaque(screen);
  for (std::size_t i = 0; i < screen.boxes.size(); ++i) {
    const draw::Box& box = screen.boxes[i];
    // What lies scrolled out of a view that shows is a scroll away.
    const bool scrolled_away =
        box.scroller && *box.scroller != i && !box.rect.empty() && !hidden[*box.scroller];
    // A box outside its scrolling view's visible part counts if that view itself is not hidden. A
    // box that is its own scroller gets no such allowance and must show by itself.
    if (box.node && (!hidden[i] || scrolled_away)) out.seen.push_back(*box.node);
  }
  return out;
}

}  // namespace front
