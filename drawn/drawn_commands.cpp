/*
 * Runs a scene without a window and reports on it. The picture and the box list share one path:
 * play_then builds the engine, plays the script, lays out the final screen once and passes it to a
 * callback, which writes the PNG or prints the boxes. A failed run returns before that callback.
 * The check takes a shorter path that loads the scene and plays nothing.
 */
#include "drawn/drawn_commands.hpp"

#include <cmath>
#include <functional>

#include "checks/look_check.hpp"
#include "console/console_log.hpp"
#include "console/printable.hpp"
#include "draw/images.hpp"
#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "draw/offscreen.hpp"
#include "draw/resources.hpp"
#include "front/scene_looks.hpp"
#include "front/system_theme.hpp"
#include "player/commands.hpp"
#include "player/reader_options.hpp"
#include "player/script.hpp"
#include "player/script_runner.hpp"
#include "player/scripted_bridge.hpp"
#include "scenefile/scene_check.hpp"
#include "scenefile/scene_load.hpp"

namespace drawn {
namespace {

draw::AdPreview preview(const player::AdScript& ads) {
  return {ads.shown_banner(), ads.interstitial_up};
}

// Plays the run's script as `guide play` does, with the looks and images of the scene it
// loads last and of the nodes kept across its loads, then hands the final screen to `finish`.
int play_then(const DrawnRun& run, std::istream& stdin_script, std::ostream& out, std::ostream& err,
              const std::function<void(const draw::Screen&, const draw::Viewport&,
                                       draw::Resources&)>& finish) {
  // The bridge and the runner are both handed this state, and preview reads from it, after the
  // run, which ads are up.
  player::AdScript ads;
  player::ScriptedBridgeInstall bridge(out, ads);
  console::ConsoleLog log(out);
  player::ReaderServices services(run.options.reader, log);
  scene::Engine engine(log);
  services.install(engine);
  draw::Looks looks;
  // Light unless an option says otherwise, where the window starts from the system's theme: a
  // picture does not follow the machine's setting by default.
  looks.set_theme(front::resolve(run.options.theme.value_or(look::ThemeChoice::light)));
  draw::Viewport viewport{run.options.width, run.options.height, run.options.scale,
                          run.options.text_scale};
  try {
    draw::Resources resources(viewport.scale, run.options.font);
    scenefile::SceneDesc desc =
        front::load_with_looks(run.scene, engine, resources.images(), looks);
    player::ScriptReader script = player::ScriptReader::open(run.script, stdin_script);
    player::ScriptRunner runner(engine, ads, out, err);
    runner.add_looks(desc);
    // Set before the run, since the script may load further scenes. Looks of replaced nodes go
    // first, then those of the new scene come in.
    runner.on_scene_loaded([&](const scenefile::SceneDesc& loaded) {
      front::forget_replaced(engine.scene(), resources.images(), looks);
      front::add_looks(loaded, engine.scene(), resources.images(), looks);
    });
    if (int status = runner.run(script); status != 0) return status;
    // Nodes may also have died since the last load; their looks go before the layout reads the
    // rest.
    looks.forget_dead(engine.scene());
    draw::Screen screen = draw::lay_out(engine.scene(), front::buttons_of(engine), looks, viewport,
                                        resources, draw::ScrollOffsets{}, preview(ads));
    finish(screen, viewport, resources);
  } catch (const std::runtime_error& problem) {
    return player::report(out, err, problem);
  }
  return 0;
}

int edge(float v) { return static_cast<int>(std::lround(v)); }

// A box's text as drawn, its lines joined by a space.
std::string joined(const draw::Box& box) {
  std::string text;
  for (const draw::TextLine& line : box.lines) {
    if (!text.empty()) text += ' ';
    text += line.text;
  }
  return text;
}

}  // namespace

int shot(const DrawnRun& run, std::istream& stdin_script, std::ostream& out, std::ostream& err) {
  return play_then(
      run, stdin_script, out, err,
      [&](const draw::Screen& screen, const draw::Viewport& viewport, draw::Resources& resources) {
        draw::render_png(screen, viewport, resources, *run.options.out);
      });
}

int layout(const DrawnRun& run, std::istream& stdin_script, std::ostream& out, std::ostream& err) {
  return play_then(run, stdin_script, out, err,
                   [&](const draw::Screen& screen, const draw::Viewport&, draw::Resources&) {
                     for (const draw::Box& box : screen.boxes) {
                       if (box.clip.empty()) continue;
                       const draw::Rect& c = box.clip;
                       // Both edges are rounded and the size is their difference, so boxes that
                       // touch still touch: 0 to 10.5 and 10.5 to 21 give widths 11 and 10, where
                       // rounding each width would give 11 twice and an overlap.
                       int x = edge(c.x), y = edge(c.y);
                       int w = edge(c.x + c.w) - x, h = edge(c.y + c.h) - y;
                       // A sliver from 0.1 to 0.4 rounds to no width and is left out, though its
                       // clip is not empty.
                       if (w <= 0 || h <= 0) continue;
                       out << box.id << ' ' << x << ' ' << y << ' ' << w << ' ' << h;
                       if (run.options.text && !box.lines.empty())
                         out << '\t' << console::printable(joined(box));
                       out << '\n';
                     }
                   });
}

int check_with_looks(const std::string& scene_path, std::ostream& out, std::ostream& err) {
  console::ConsoleLog log(out);
  scene::Engine engine(log);
  try {
    scenefile::SceneDesc desc = scenefile::load_scene(scene_path, engine);
    player::print_scene_warnings(desc, out);
    // The looks need a font; a machine without one still checks everything else.
    try {
      for (const scenefile::Warning& w : checks::look_warnings(desc, engine))
        out << scenefile::format_warning(desc, w) << '\n';
    } catch (const std::runtime_error& problem) {
      // Flushed first, so that warnings already printed come before this line when both streams
      // share a terminal. The status stays 0.
      out.flush();
      err << "guide: the looks are not checked: " << problem.what() << '\n';
    }
  } catch (const scenefile::SceneError& problem) {
    return player::report(out, err, problem);
  }
  return 0;
}

}  // namespace drawn
