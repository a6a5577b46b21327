// `guide open`: a scene in a window, until the app quits or the window is closed.
#pragma once

#include <ostream>

#include "window/app.hpp"

namespace desktop {

// The exit status: 0 when the app quits or the window is closed; 2 when the scene does not load
// or no display is found, with one line on `err`; window_system_failed (x11_failures.hpp) when
// X fails on the way, with one line on standard error.
int open(const window::AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace desktop
