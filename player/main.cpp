// The `guide` program: `guide play SCENE [SCRIPT]` runs a scene headless and `guide check SCENE`
// validates one; the commands that draw (`shot`, `layout`, `open`, no command or a scene alone,
// and `check` of a scene with looks) are run by `guide-draw` beside it.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "player/commands.hpp"
#include "player/draw_exec.hpp"
#include "player/search_command.hpp"
#include "player/usage.hpp"

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "play" && (argc == 3 || argc == 4)) {
    std::optional<std::string> script;
    if (argc == 4) script = argv[3];
    return player::play(argv[2], script, std::cin, std::cout, std::cerr);
  }
  if (command == "check" && argc == 3) {
    return player::check(argv[2], std::cout, std::cerr,
                         [argv] { return player::exec_draw_program(argv); });
  }
  if (command == "search" && argc >= 3) {
    return player::search(argv[2], std::vector<std::string>(argv + 3, argv + argc), std::cout,
                          std::cerr);
  }
  // Everything else draws: shot, layout, open, and `guide [SCENE] [OPTIONS]`, which opens.
  if (command != "play" && command != "check" && command != "search")
    return player::exec_draw_program(argv);
  std::cerr << player::usage;
  return 2;
}
