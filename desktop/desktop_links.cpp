/*
 * Starts a handler process for each accepted link and remembers it until it has ended. Each open()
 * first collects the finished handlers, so a link can be opened again once its handler is gone.
 */
#include "desktop/desktop_links.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/printable.hpp"
#include "look/link.hpp"

extern char** environ;

namespace desktop {

// Collects what has finished without waiting; a handler still running is left to run.
DesktopLinks::~DesktopLinks() { reap(); }

bool DesktopLinks::open(const std::string& link) {
  reap();
  if (std::optional<std::string> fault = look::link_fault(link)) {
    err_ << "guide: not opening '" << console::printable(console::excerpt(link)) << "': " << *fault
         << '\n';
    return false;
  }
  if (std::any_of(running_.begin(), running_.end(),
                  [&](const Running& r) { return r.link == link; })) {
    // Counts as success, since the link is already being opened.
    return true;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The handler's chatter stays out of the program's output lines.
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    posix_spawn_file_actions_addopen(&files, fd, "/dev/null",
                                     fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // Nor does it inherit the window's connection to the display, or any other file of ours.
  posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
#endif
  // argv needs writable characters, so the name and the link are copied.
  std::string program = program_;
  std::string argument = link;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself and does not set errno for it.
  int failed = posix_spawnp(&pid, program.c_str(), &files, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) {
    err_ << "guide: cannot open '" << console::printable(console::excerpt(link)) << "': no "
         << program_ << " to open links with (" << std::strerror(failed) << ")\n";
    return false;
  }
  running_.push_back({pid, link});
  return true;
}

void DesktopLinks::reap() {
  std::erase_if(running_, [](const Running& r) {
    int status = 0;
    pid_t done = waitpid(r.pid, &status, WNOHANG);
    // waitpid gives 0 while the handler runs, which keeps it. ECHILD means there is no such child
    // left to wait for, so the entry goes too.
    return done == r.pid || (done < 0 && errno == ECHILD);
  });
}

}  // namespace desktop
