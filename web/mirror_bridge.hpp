// The page's mirror of the screen (web/mirror.js): the app's reading of each new screen handed to
// it as it is drawn, and its elements' taps, focus and scrolling, and the browser's text size,
// handed back to the app.
#pragma once

#include <functional>

#include "window/app.hpp"

namespace web {

// The app that the mirror follows, or none once it has ended; `finish` ends the page's app with
// the exit status when a call from the mirror makes it quit.
void follow_app(window::App* app, std::function<void(int)> finish);
// After a paint: the screen's reading to the page, when it is not what the page has.
void update_mirror();

}  // namespace web
