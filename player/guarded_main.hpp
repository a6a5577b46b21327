// What both programs, `guide` and `guide-draw`, do around a command: standard input and output
// through stream buffers that keep the system's errors, output that cannot be written told on
// standard error, and a command that runs out of memory ended with a message, not an abort.
#pragma once

#include <functional>
#include <istream>
#include <ostream>

namespace player {

// Runs `command` with the program's standard input and output and returns the exit status:
// the command's own, or 2 when its output could not be written or memory ran out, each with
// one line on standard error. A command that hands the process to another program flushes `out`
// first.
int guarded_main(const std::function<int(std::istream& in, std::ostream& out)>& command);

}  // namespace player
