// The window's screens to a screen reader on Linux: the reading of each screen
// (draw/reading.hpp) as a tree of ATK objects, which GNOME's AT-SPI bridge puts on the
// accessibility bus that Orca reads. A button's "click" taps the app's button; the focus ring's
// button is the focused object. Started only while the desktop's accessibility is on.
#pragma once

#include <memory>
#include <optional>

#include "window/app.hpp"

namespace desktop {

class ScreenReader {
 public:
  // None unless a session bus is there (DBUS_SESSION_BUS_ADDRESS) whose accessibility bus says
  // it is enabled, and NO_AT_BRIDGE is not 1.
  static std::unique_ptr<ScreenReader> start();
  ~ScreenReader();
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // The app's screen as it is now: the tree follows it.
  void follow(window::App& app);
  // Answers the bus's calls that wait, then runs on `app` what they asked for; the exit status
  // when that made the app quit.
  std::optional<int> answer(window::App& app);

  struct Tree;

 private:
  ScreenReader();
  std::unique_ptr<Tree> tree_;
};

}  // namespace desktop
