// What a reader meets on the engine's screen as it is now, by the layout's own answers: the
// screen laid out headless, from its fonts' metrics and no window, into `viewport`, every
// scrolling box at its top. The search's routes and the way to a button take their taps and
// their arrival from here in a front end that lays out.
#pragma once

#include <vector>

#include "draw/ad_preview.hpp"
#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "draw/measure.hpp"
#include "scene/engine.hpp"

namespace front {

struct OnScreen {
  // The engine's buttons (not the links) that a reader can tap (draw/reach.hpp), in drawing
  // order.
  std::vector<scene::NodeHandle> tappable;
  // The nodes of which a reader sees some: drawn, and not wholly under an opaque box, or lying
  // scrolled out of a view that shows.
  std::vector<scene::NodeHandle> seen;
};

OnScreen on_screen(const scene::Engine& engine, const draw::Looks& looks,
                   const draw::Viewport& viewport, draw::Measure& measure,
                   const draw::AdPreview& ads);

}  // namespace front
