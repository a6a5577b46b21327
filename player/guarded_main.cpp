#include "player/guarded_main.hpp"

#include <unistd.h>

#include <iostream>
#include <new>

#include "console/printable.hpp"
#include "files/fd_streams.hpp"

namespace player {

int guarded_main(const std::function<int(std::istream& in, std::ostream& out)>& command) {
  files::FdInput input(STDIN_FILENO, false);
  files::FdOutput output(STDOUT_FILENO);
  std::istream in(&input);
  std::ostream out(&output);
  int status = 2;
  try {
    status = command(in, out);
  } catch (const std::bad_alloc&) {
    out.flush();
    std::cerr << "guide: out of memory\n";
  } catch (const std::length_error&) {
    // A size past what a string or a vector can hold: as much a want of memory.
    out.flush();
    std::cerr << "guide: out of memory\n";
  }
  return files::finish_output(status, out, output, std::cerr);
}

}  // namespace player
