// The back key, as every front end delivers it. A scene may mark a button as its screen's way
// back (the look's `back`); while one shows and can be tapped, the back key taps it, so that back
// goes up one level. Only on a screen without one does the engine get the key itself, and its
// controllers answer it (the hub shows the quit prompt). A scene without marks gets every back
// key in the engine.
#pragma once

#include <optional>

#include "scene/engine.hpp"
#include "search/scene_pages.hpp"

namespace search {

// The button the back key taps on the screen the engine shows now: of the buttons that the looks
// leave open to a tap (left_open_by_looks(), the same with a window or without), the last in
// scene order (the topmost) that is marked as a way back.
std::optional<scene::NodeHandle> back_button(const scene::Engine& engine, const LookOf& look_of);

// Taps the back button when one shows, or else makes the back key go down in the next frame; the
// caller runs that frame. Gives the button tapped.
std::optional<scene::NodeHandle> press_back(scene::Engine& engine, const LookOf& look_of);

}  // namespace search
