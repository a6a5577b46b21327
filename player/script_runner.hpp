// Runs a parsed script on a live engine, after the one frame the app runs at launch, and prints
// what happens: the engine's log, the ad bridge's lines and the links that taps open go to the
// same stream, in order. A script may click any button shown, whatever lies over it: so do the
// taps that a handler asks for on the way to a button (Engine::reach_and_tap).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/link_line.hpp"
#include "player/script.hpp"
#include "player/scripted_bridge.hpp"
#include "scene/engine.hpp"
#include "scenefile/scene_desc.hpp"
#include "search/wayfinder.hpp"

namespace player {

class ScriptRunner {
 public:
  // `out` must be the stream that the engine's log and the bridge print to. The runner gives
  // the engine its links, its way to a button and its clock, which `clock` lines move on from the
  // one the engine had, for as long as it lives.
  ScriptRunner(scene::Engine& engine, AdScript& ads, std::ostream& out, std::ostream& err);

  // The exit status: 0 after the last line or when the application quits, 1 on a failed
  // expect, 2 on a script error or a scene that does not load.
  int run(ScriptReader& script);

  // Takes the looks of `desc`, whose nodes the engine has just built, for what a script does
  // with them: `click` opens a node's link, `back` taps the button marked as the way back, and
  // the ad pacing learns when a help box shows. The scenes that `load` lines bring add theirs
  // themselves.
  void add_looks(const scenefile::SceneDesc& desc);

  // Called with each scene that a `load` line has built, before the next line runs; a
  // scenefile::SceneError it throws ends the run as a scene that does not load.
  void on_scene_loaded(std::function<void(const scenefile::SceneDesc&)> on_load) {
    on_load_ = std::move(on_load);
  }

 private:
  // Each returns the exit status when the run ends there.
  std::optional<int> run_command(const ScriptReader& script, const Command& command);
  std::optional<int> frames(int count);
  std::optional<int> expect(const ScriptReader& script, const Command& command) const;
  void dump(const ScriptReader& script, const Command& command) const;

  std::vector<scene::NodeHandle> nodes(const ScriptReader& script, const Command& command) const;
  scene::NodeHandle node(const ScriptReader& script, const Command& command,
                         const std::string& id) const;
  std::ostream& error_stream() const;
  void loaded(const scenefile::SceneDesc& desc);
  const look::Look* look_of(scene::NodeHandle node) const;
  // Tells the ad pacing what the reader now has in front of them: with no window, help (a help
  // box, a number to call) or the search screen is seen whenever it shows uncovered.
  void note_screen();

  scene::Engine& engine_;
  AdScript& ads_;
  std::ostream& out_;
  std::ostream& err_;
  std::function<void(const scenefile::SceneDesc&)> on_load_;
  std::unordered_map<scene::NodeHandle, std::shared_ptr<const look::Look>> looks_;
  // Whether the scene has a help box or a number to call at all.
  bool tells_of_help_ = false;
  console::PrintedLinks printed_links_;
  search::RouteWayfinder ways_;
  scene::MovedClock clock_;
};

}  // namespace player
