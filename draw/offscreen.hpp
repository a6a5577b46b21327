// Renders a Screen into a PNG file with SDL's software renderer on a surface of its own: no
// window and no display.
#pragma once

#include <string>

#include "draw/layout.hpp"
#include "draw/painter.hpp"
#include "draw/resources.hpp"
#include "draw/screen.hpp"

namespace draw {

// Throws std::runtime_error naming `path` when the image cannot be made or written.
void render_png(const Screen& screen, const Viewport& viewport, Resources& resources,
                const std::string& path, const PaintState& state = {});

}  // namespace draw
