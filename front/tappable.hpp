// The engine's buttons (not the links) that a reader can tap on its screen as it is now, by the
// layout's own hit test (draw/reach.hpp), in drawing order: the screen laid out headless, from
// its fonts' metrics and no window, into `viewport`, every scrolling box at its top. The search's
// routes and the way to a button take their taps from here in a front end that lays out.
#pragma once

#include <vector>

#include "draw/ad_preview.hpp"
#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "draw/measure.hpp"
#include "scene/engine.hpp"

namespace front {

std::vector<scene::NodeHandle> tappable_buttons(const scene::Engine& engine,
                                                const draw::Looks& looks,
                                                const draw::Viewport& viewport,
                                                draw::Measure& measure, const draw::AdPreview& ads);

}  // namespace front
