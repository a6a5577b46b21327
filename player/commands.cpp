/*
 * Runs a scene without drawing it: one command plays a script against it, the other loads it and
 * prints its warnings. Both make a log and an engine, then load the scene into that engine. Errors
 * they catch end in report(), which gives the status.
 */
#include "player/commands.hpp"

#include <algorithm>

#include "console/console_log.hpp"
#include "player/script.hpp"
#include "player/script_runner.hpp"
#include "player/scripted_bridge.hpp"
#include "scenefile/scene_check.hpp"
#include "scenefile/scene_load.hpp"

namespace player {

int report(std::ostream& out, std::ostream& err, const std::exception& problem) {
  out.flush();
  err << problem.what() << '\n';
  return 2;
}

void print_scene_warnings(const scenefile::SceneDesc& desc, std::ostream& out) {
  for (const scenefile::Warning& w : scenefile::scene_warnings(desc)) {
    out << scenefile::format_warning(desc, w) << '\n';
  }
}

int play(const std::string& scene_path, const std::optional<std::string>& script_path,
         std::istream& stdin_script, std::ostream& out, std::ostream& err,
         const ReaderOptions& reader) {
  // The bridge and the runner share this one object. Locals are destroyed in reverse, so the
  // engine goes before the services and the log.
  AdScript ads;
  ScriptedBridgeInstall bridge(out, ads);
  console::ConsoleLog log(out);
  ReaderServices services(reader, log);
  scene::Engine engine(log);
  services.install(engine);
  try {
    scenefile::SceneDesc desc = scenefile::load_scene(scene_path, engine);
    ScriptReader script = ScriptReader::open(script_path, stdin_script);
    ScriptRunner runner(engine, ads, out, err);
    runner.add_looks(desc);
    return runner.run(script);
  } catch (const std::runtime_error& problem) {
    // std::bad_alloc and std::length_error are not runtime errors, so they pass on to the caller.
    return report(out, err, problem);
  }
}

int check(const std::string& scene_path, std::ostream& out, std::ostream& err,
          const std::function<int()>& check_looks) {
  console::ConsoleLog log(out);
  scene::Engine engine(log);
  try {
    scenefile::SceneDesc desc = scenefile::load_scene(scene_path, engine);
    // One node with a look hands over the whole check.
    if (std::any_of(desc.nodes.begin(), desc.nodes.end(),
                    [](const scenefile::NodeDesc& node) { return node.look != nullptr; })) {
      return check_looks();
    }
    print_scene_warnings(desc, out);
  } catch (const scenefile::SceneError& problem) {
    // Also reached when check_looks() throws a SceneError, since it runs inside the try.
    return report(out, err, problem);
  }
  return 0;
}

}  // namespace player
