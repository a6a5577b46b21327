// The `guide` program: `guide play SCENE [SCRIPT]` runs a scene headless, `guide check SCENE`
// validates one.
#include <iostream>
#include <optional>
#include <string>

#include "player/commands.hpp"

namespace {

constexpr const char* usage =
    "usage: guide play SCENE [SCRIPT]   run SCENE headless, reading the script from SCRIPT or "
    "standard input\n"
    "       guide check SCENE           validate SCENE and print its warnings\n";

int bad_command_line() {
  std::cerr << usage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "play" && (argc == 3 || argc == 4)) {
    std::optional<std::string> script;
    if (argc == 4) script = argv[3];
    return player::play(argv[2], script, std::cin, std::cout, std::cerr);
  }
  if (command == "check" && argc == 3) return player::check(argv[2], std::cout, std::cerr);
  if (argc == 2 && command != "play" && command != "check") {
    std::cerr << "guide: there is no window player yet to open " << command
              << "; run it headless with guide play\n"
              << usage;
    return 2;
  }
  return bad_command_line();
}
