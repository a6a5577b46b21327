// Whether two laid-out screens draw the same picture, so the window repaints only on a change.
#pragma once

#include "draw/screen.hpp"

namespace window {

bool same_picture(const draw::Screen& a, const draw::Screen& b);

}  // namespace window
