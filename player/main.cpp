// The `guide` program: `guide play SCENE [SCRIPT]` runs a scene headless and `guide check SCENE`
// validates one; the commands that draw (`shot`, `layout`, `open`, no command or a scene alone,
// `compile`, and `check` of a scene with looks) are run by `guide-draw` beside it.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "player/commands.hpp"
#include "player/draw_exec.hpp"
#include "player/guarded_main.hpp"
#include "player/options.hpp"
#include "player/search_command.hpp"
#include "player/usage.hpp"

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "play" || command == "check") {
    player::DrawOptions options;
    try {
      options = player::parse_draw_options(std::vector<std::string>(argv + 2, argv + argc),
                                           {"today", "data-dir"});
    } catch (const player::OptionError& problem) {
      std::cerr << problem.what() << '\n';
      return 2;
    }
    const std::vector<std::string>& positional = options.arguments;
    if (command == "play" && (positional.size() == 1 || positional.size() == 2)) {
      std::optional<std::string> script;
      if (positional.size() == 2) script = positional[1];
      return player::guarded_main([&](std::istream& in, std::ostream& out) {
        return player::play(positional[0], script, in, out, std::cerr, options.reader);
      });
    }
    if (command == "check" && positional.size() == 1) {
      return player::guarded_main([&](std::istream&, std::ostream& out) {
        return player::check(positional[0], out, std::cerr, [&] {
          out.flush();
          return player::exec_draw_program(argv);
        });
      });
    }
    std::cerr << player::usage;
    return 2;
  }
  if (command == "search" && argc >= 3) {
    std::optional<std::size_t> limit;
    std::vector<std::string> words;
    try {
      words = player::search_words(std::vector<std::string>(argv + 3, argv + argc), limit);
    } catch (const player::OptionError& problem) {
      std::cerr << problem.what() << '\n';
      return 2;
    }
    return player::guarded_main([&](std::istream&, std::ostream& out) {
      return player::search(argv[2], words, limit, out, std::cerr);
    });
  }
  // Everything else draws: shot, layout, open, compile, and `guide [SCENE] [OPTIONS]`, which opens.
  if (command == "search") {
    std::cerr << player::usage;
    return 2;
  }
  return player::exec_draw_program(argv);
}
