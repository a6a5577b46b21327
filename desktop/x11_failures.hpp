// What ends the window when X fails: the connection lost (the display gone) or an error that X
// reports (the window destroyed from outside). Xlib's own handlers print several lines and exit
// with status 1, which the program keeps for a failed `expect`.
#pragma once

#include <ostream>

namespace desktop {

// The exit status of a window ended by the window system.
inline constexpr int window_system_failed = 3;

// From now on an X failure flushes `out`, prints one line, "guide: the window system failed:
// REASON", on standard error and ends the process with window_system_failed. `out` must outlive
// the window.
void end_on_x11_failure(std::ostream& out);

}  // namespace desktop
