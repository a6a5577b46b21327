/*
 * Finds the running executable's folder through /proc/self/exe and replaces the process with the
 * drawing program there, so neither PATH nor the working directory matters.
 */
#include "player/draw_exec.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace player {

int exec_draw_program(char** argv) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    std::cerr << "guide: cannot find " << draw_program << ": /proc/self/exe: " << error.message()
              << '\n';
    return 2;
  }
  const std::string path = (self.parent_path() / draw_program).string();
  // `args` borrows the buffer of `path`, so `path` must stay alive and unchanged until execv.
  std::vector<char*> args{const_cast<char*>(path.c_str())};
  for (char** arg = argv + 1; *arg; ++arg) args.push_back(*arg);
  args.push_back(nullptr);
  execv(path.c_str(), args.data());
  std::cerr << "guide: cannot run " << path << ": " << std::strerror(errno) << '\n';
  return 2;
}

}  // namespace player
