// `guide` holds only the headless commands, so that they start without loading SDL; the
// drawing ones are run by `guide-draw`, the program beside it, with the same command line.
#pragma once

namespace player {

inline constexpr const char* draw_program = "guide-draw";

// Replaces this process with `guide-draw` from this program's own folder, passing `argv` with
// argv[0] set to its path; output still buffered is lost, so the caller flushes it first. Returns
// only when that fails: it prints one line naming the program to `stderr` and returns 2.
int exec_draw_program(char** argv);

}  // namespace player
