// Opens a link with the desktop's handler for it (xdg-open: the dialer or the browser that the
// desktop has set up), started straight from the program, without a shell, with the link as its
// one argument and checked again first. It never waits for the handler: the window goes on.
#pragma once

#include <sys/types.h>

#include <ostream>
#include <string>
#include <vector>

namespace desktop {

class DesktopLinks {
 public:
  // `program` is looked up on PATH; `err` hears of a link that cannot be opened.
  explicit DesktopLinks(std::ostream& err, std::string program = "xdg-open")
      : err_(err), program_(std::move(program)) {}
  ~DesktopLinks();
  DesktopLinks(const DesktopLinks&) = delete;
  DesktopLinks& operator=(const DesktopLinks&) = delete;

  // False, saying why on `err`, when the link is refused or no handler could be started. A link
  // whose handler is still running is not handed over again: thirty quick taps start one.
  bool open(const std::string& link);

 private:
  struct Running {
    pid_t pid;
    std::string link;
  };
  // Collects the handlers that have finished.
  void reap();

  std::ostream& err_;
  std::string program_;
  std::vector<Running> running_;
};

}  // namespace desktop
