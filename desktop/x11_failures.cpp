#include "desktop/x11_failures.hpp"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "console/printable.hpp"

namespace desktop {
namespace {

std::ostream* output = nullptr;

// Xlib calls the handlers on the thread that called it, not in a signal, so the output can be
// flushed here; but an I/O error handler must not return, and the display is past saving.
[[noreturn]] void end(const std::string& reason) {
  if (output) output->flush();
  const std::string line = "guide: the window system failed: " + console::printable(reason) + "\n";
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, line.data(), line.size());
  _exit(window_system_failed);
}

int connection_lost(Display*) { end("the connection to the X server was lost"); }

int error_reported(Display* display, XErrorEvent* event) {
  char text[256] = "";
  XGetErrorText(display, event->error_code, text, sizeof text);
  end(std::string(text) + ", request " + std::to_string(event->request_code) + "." +
      std::to_string(event->minor_code));
}

}  // namespace

void end_on_x11_failure(std::ostream& out) {
  output = &out;
  XSetIOErrorHandler(connection_lost);
  XSetErrorHandler(error_reported);
}

}  // namespace desktop
