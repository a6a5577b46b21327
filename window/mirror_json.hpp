// The screen as a browser page mirrors it for a screen reader, in JSON: the reading of the screen
// (draw/reading.hpp), each node placed where its box is drawn, relative to the node it is
// positioned in (a scrolling box's content, a button, or the page), with the scrolling boxes'
// offsets and the focus ring's box. web/mirror.js builds the page's elements from it.
#pragma once

#include <optional>
#include <string>

#include "draw/reading.hpp"
#include "draw/screen.hpp"

namespace window {

std::string mirror_json(const draw::Screen& screen, const draw::Reading& reading,
                        std::optional<std::size_t> focus);

}  // namespace window
