// Runs the real `guide` binary through the shell, as a terminal would, and gives back its exit
// status, standard output and standard error.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.hpp"

namespace testing_support {

// `path` in single quotes, for the shell.
inline std::string shell_quoted(const std::string& path) {
  std::string quoted;
  quoted += '\'';
  quoted += path;
  quoted += '\'';
  return quoted;
}

// The binary under test, quoted for the shell.
inline const std::string guide_binary = "'" GUIDE_BINARY "'";

struct GuideRun {
  int status = -1;
  std::string out;
  // Empty when `err_to_out` joined standard error to standard output.
  std::string err;
};

// Runs `command` in `dir` with `input` on standard input. A command that does not exit (a
// crash) is a test failure, with status -1.
inline GuideRun run_in(const std::string& dir, const std::string& command,
                       const std::string& input = "/dev/null", bool err_to_out = false) {
  TempDir outputs;
  std::string out = (outputs.path() / "out").string();
  std::string err = (outputs.path() / "err").string();
  std::string line = "cd '" + dir + "' && " + command + " <'" + input + "' >'" + out + "' " +
                     (err_to_out ? "2>&1" : "2>'" + err + "'");
  int raw = std::system(line.c_str());
  EXPECT_TRUE(WIFEXITED(raw)) << line;
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, outputs.read("out"), outputs.read("err")};
}

}  // namespace testing_support
