// `guide-draw`, the `guide` program's drawing layer: `guide` hands it the commands that draw.
// `check` of a scene with looks adds their warnings, `compile` writes a checked scene's compiled
// form, `shot` and `layout` play a script and draw or list the final screen, `open` (or no
// command, or a scene alone) shows a scene in a window.
#include <iostream>
#include <string>
#include <vector>

#include "console/console_log.hpp"
#include "desktop/open_command.hpp"
#include "drawn/compile_command.hpp"
#include "drawn/drawn_commands.hpp"
#include "front/system_theme.hpp"
#include "player/commands.hpp"
#include "player/guarded_main.hpp"
#include "player/options.hpp"
#include "player/reader_options.hpp"
#include "player/usage.hpp"

namespace {

int bad_command_line() {
  std::cerr << player::usage;
  return 2;
}

// `guide shot` and `guide layout`.
int shot_or_layout(const std::string& command, const std::vector<std::string>& args,
                   std::istream& in, std::ostream& out) {
  drawn::DrawnRun run;
  try {
    if (command == "shot") {
      run.options = player::parse_draw_options(
          args, {"out", "size", "scale", "text-scale", "font", "theme", "today", "data-dir"});
    } else {
      run.options = player::parse_draw_options(
          args, {"size", "text-scale", "font", "theme", "text", "today", "data-dir"});
    }
  } catch (const player::OptionError& problem) {
    std::cerr << problem.what() << '\n';
    return 2;
  }
  const std::vector<std::string>& positional = run.options.arguments;
  if (positional.empty() || positional.size() > 2) return bad_command_line();
  if (command == "shot" && !run.options.out) {
    std::cerr << "guide: shot needs --out FILE.png\n";
    return 2;
  }
  run.scene = positional[0];
  if (positional.size() == 2) run.script = positional[1];
  if (command == "shot") return drawn::shot(run, in, out, std::cerr);
  return drawn::layout(run, in, out, std::cerr);
}

// `guide open`, and `guide` with no command.
int open(const std::vector<std::string>& args, std::ostream& out) {
  player::DrawOptions options;
  try {
    options = player::parse_draw_options(
        args, {"size", "scale", "text-scale", "font", "theme", "ad-delay", "ad-interval",
               "ad-grace", "timings", "today", "data-dir"});
  } catch (const player::OptionError& problem) {
    std::cerr << problem.what() << '\n';
    return 2;
  }
  if (options.arguments.size() > 1) return bad_command_line();
  window::AppOptions app;
  app.scene = options.arguments.empty() ? GUIDE_DEFAULT_SCENE : options.arguments[0];
  app.viewport.width = options.width;
  app.viewport.height = options.height;
  app.viewport.scale = options.scale;
  app.viewport.text_scale = options.text_scale;
  app.font = options.font;
  app.theme = front::resolve(options.theme.value_or(look::ThemeChoice::system));
  app.ads.load_delay_ms = options.ad_delay_ms;
  app.ads.pacing.show_interval_ms = std::int64_t{options.ad_interval_s} * 1000;
  app.ads.pacing.first_show_after_ms = std::int64_t{options.ad_grace_s} * 1000;
  app.timings = options.timings;
  console::ConsoleLog notices(out);
  player::ReaderServices reader(options.reader, notices);
  app.clock = &reader.clock();
  app.store = &reader.store();
  app.calendar = &reader.calendar();
  return desktop::open(app, out, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  return player::guarded_main([&](std::istream& in, std::ostream& out) {
    // `guide` runs `play` itself and hands over everything else, `check` only for looks.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "check") {
      try {
        player::DrawOptions options = player::parse_draw_options(
            std::vector<std::string>(argv + 2, argv + argc), {"today", "data-dir"});
        if (options.arguments.size() == 1) {
          return drawn::check_with_looks(options.arguments[0], out, std::cerr);
        }
      } catch (const player::OptionError& problem) {
        std::cerr << problem.what() << '\n';
        return 2;
      }
      return bad_command_line();
    }
    if (command == "compile") {
      try {
        player::DrawOptions options = player::parse_draw_options(
            std::vector<std::string>(argv + 2, argv + argc), {"out", "today", "data-dir"});
        if (options.arguments.size() == 1 && options.out) {
          return drawn::compile(options.arguments[0], *options.out, out, std::cerr);
        }
      } catch (const player::OptionError& problem) {
        std::cerr << problem.what() << '\n';
        return 2;
      }
      return bad_command_line();
    }
    if (command == "shot" || command == "layout") {
      return shot_or_layout(command, std::vector<std::string>(argv + 2, argv + argc), in, out);
    }
    if (command == "open") return open(std::vector<std::string>(argv + 2, argv + argc), out);
    // `guide` alone opens the bundled guide, `guide SCENE` that scene, with open's options.
    if (command != "play" && command != "check" && command != "compile") {
      return open(std::vector<std::string>(argv + 1, argv + argc), out);
    }
    return bad_command_line();
  });
}
