/*
 * Carries out a script's commands one after another on a live engine. After each command, run()
 * notes for the ad pacing what is on screen, then takes the next. The helpers share one
 * convention: an empty optional means go on, a value ends the run with that status, and errors in
 * the script or a scene travel as exceptions to run(). Names are resolved when their command runs,
 * and looks_ keeps the look of each node that has one, for links, the way back and help.
 */
#include "player/script_runner.hpp"

#include "console/link_line.hpp"
#include "console/printable.hpp"
#include "look/link.hpp"
#include "scenefile/scene_load.hpp"
#include "search/back_key.hpp"
#include "search/routes.hpp"
#include "search/search_screen.hpp"

namespace player {

using console::excerpt;

ScriptRunner::ScriptRunner(scene::Engine& engine, AdScript& ads, std::ostream& out,
                           std::ostream& err)
    : engine_(engine),
      ads_(ads),
      out_(out),
      err_(err),
      printed_links_(out),
      ways_(search::unlaid_screen),
      clock_(engine.clock()) {
  engine_.set_links(printed_links_);
  engine_.set_wayfinder(ways_);
  // clock_ was built from the engine's earlier clock in the initialiser list; that has to happen
  // before this call puts clock_ in its place.
  engine_.set_clock(clock_);
}

int ScriptRunner::run(ScriptReader& script) {
  try {
    // If the application quits in this first frame, no script line is read.
    if (std::optional<int> status = frames(1)) return *status;
    note_screen();
    while (std::optional<Command> command = script.next()) {
      if (std::optional<int> status = run_command(script, *command)) return *status;
      note_screen();
      // Output that cannot be written ends the run: an endless script would go on unseen.
      if (!out_) return 2;
    }
  } catch (const ScriptError& e) {
    // Comes from the reader for a malformed line, or from a command for a name that is not found;
    // the message already holds script and line.
    error_stream() << e.what() << '\n';
    return 2;
  } catch (const scenefile::SceneError& e) {
    error_stream() << e.what() << '\n';
    return 2;
  }
  return 0;
}

std::optional<int> ScriptRunner::run_command(const ScriptReader& script, const Command& c) {
  scene::Scene& scene = engine_.scene();
  switch (c.kind) {
    case Command::Kind::frame:
      // Only `frame` and `back` call frames(), where the exit code is looked at, so a quit caused
      // by another command is noticed at the next of these lines.
      return frames(c.count);
    case Command::Kind::back:
      search::press_back(engine_, [this](scene::NodeHandle n) { return look_of(n); });
      return frames(1);
    case Command::Kind::click: {
      scene::NodeHandle button = node(script, c, c.args[0]);
      const look::Look* look = look_of(button);
      // Copied before the handler runs, so what opens below does not depend on what the handler
      // does to the node.
      const std::optional<std::string> link = look ? look->link : std::nullopt;
      const bool handled = engine_.is_button(button);
      // A handler or a link is enough to be clicked; a node with neither is refused before its
      // visibility is asked.
      if (!handled && !link) {
        throw ScriptError(script.name(), c.line,
                          "node '" + excerpt(c.args[0]) + "' is not a button");
      }
      if (!scene.shown_in_hierarchy(button)) {
        throw ScriptError(script.name(), c.line,
                          "button '" + excerpt(c.args[0]) + "' is not shown");
      }
      // Its handler first, then its link, as a tap in the window does.
      if (handled) engine_.click(button);
      if (link) {
        if (look::is_call(*link)) ads_.pacing.called();
        engine_.open_link(*link);
      }
      break;
    }
    case Command::Kind::call: {
      // args holds the two halves that the parser split at the dot, controller first.
      scene::Controller* target = engine_.find_controller(c.args[0]);
      if (!target)
        throw ScriptError(script.name(), c.line, "no controller '" + excerpt(c.args[0]) + "'");
      const scene::HandlerInfo* handler = target->class_info().handler(c.args[1]);
      if (!handler) {
        throw ScriptError(script.name(), c.line,
                          "class " + target->class_info().name + " of controller '" + c.args[0] +
                              "' has no handler '" + excerpt(c.args[1]) + "'");
      }
      engine_.call(*target, *handler);
      break;
    }
    case Command::Kind::show:
    case Command::Kind::hide:
      // One case for both verbs: the kind itself gives the state to set.
      scene.set_shown(node(script, c, c.args[0]), c.kind == Command::Kind::show);
      break;
    case Command::Kind::destroy:
      engine_.destroy(node(script, c, c.args[0]));
      break;
    case Command::Kind::load:
      // Comes before load_scene, which builds into this same engine. If the load throws, run()
      // ends with 2, so no later line meets a half-built scene.
      engine_.change_scene();
      loaded(scenefile::load_scene(c.args[0], engine_));
      break;
    case Command::Kind::ads_ready:
      ads_.ready = c.yes;
      break;
    case Command::Kind::ads_fail:
      // Failures add up over the run: no command here takes an operation out of the set again.
      ads_.failing.insert(c.args[0]);
      break;
    case Command::Kind::ads_close:
      ads_.interstitial_up = false;
      break;
    case Command::Kind::expect:
      return expect(script, c);
    case Command::Kind::dump:
      dump(script, c);
      break;
    case Command::Kind::clock:
      // The parser has already turned the units into seconds: `clock +5m` arrives as 300.
      clock_.move_on(std::chrono::seconds{c.count});
      break;
  }
  return std::nullopt;
}

// The run ends as soon as the application quits, also in the middle of `frame N`.
std::optional<int> ScriptRunner::frames(int count) {
  for (int i = 0; i < count; ++i) {
    engine_.run_frame();
    if (std::optional<int> code = engine_.exit_code()) {
      // The application's own code goes only to the output: a quit with 3 prints `quit 3`, and the
      // run still returns 0.
      out_ << "quit " << *code << '\n';
      return 0;
    }
  }
  return std::nullopt;
}

std::optional<int> ScriptRunner::expect(const ScriptReader& script, const Command& c) const {
  // All ids are resolved before the first is checked, so an unknown one is a script error, status
  // 2, even if an earlier node is in the wrong state. The order is kept, so index i means the same
  // node in `checked` and in c.args.
  std::vector<scene::NodeHandle> checked = nodes(script, c);
  for (std::size_t i = 0; i < checked.size(); ++i) {
    // Asks shown(), as `dump` does, and not the shown_in_hierarchy() that `click` asks.
    bool shown = engine_.scene().shown(checked[i]);
    if (shown == c.yes) continue;
    error_stream() << "expect failed at line " << c.line << ": " << c.args[i] << " is "
                   << (shown ? "shown" : "hidden") << '\n';
    return 1;
  }
  return std::nullopt;
}

void ScriptRunner::dump(const ScriptReader& script, const Command& c) const {
  const scene::Scene& scene = engine_.scene();
  auto print = [&](scene::NodeHandle n) {
    out_ << scene.id(n) << (scene.shown(n) ? " shown" : " hidden") << '\n';
  };
  if (c.args.empty()) {
    scene.visit(print);
    return;
  }
  // nodes() finishes before the first print, so an unknown id leaves no partial dump.
  for (scene::NodeHandle n : nodes(script, c)) print(n);
}

std::vector<scene::NodeHandle> ScriptRunner::nodes(const ScriptReader& script,
                                                   const Command& c) const {
  std::vector<scene::NodeHandle> found;
  for (const std::string& id : c.args) found.push_back(node(script, c, id));
  return found;
}

scene::NodeHandle ScriptRunner::node(const ScriptReader& script, const Command& c,
                                     const std::string& id) const {
  std::optional<scene::NodeHandle> found = engine_.scene().find(id);
  if (!found)
    throw ScriptError(script.name(), c.line, "no node '" + excerpt(id) + "' in the scene");
  return *found;
}

void ScriptRunner::add_looks(const scenefile::SceneDesc& desc) {
  // New looks are merged into those of nodes still alive. Dropping the dead ones keeps the map
  // from growing with every `load`, and keeps a departed help box from counting below.
  std::erase_if(looks_, [&](const auto& entry) { return !engine_.scene().alive(entry.first); });
  for (const scenefile::NodeDesc& n : desc.nodes) {
    if (!n.look) continue;
    // A described node that the live scene does not have is passed over without an error.
    if (std::optional<scene::NodeHandle> handle = engine_.scene().find(n.id)) {
      looks_[*handle] = n.look;
    }
  }
  // Taken over the whole map and not just `desc`, since looks kept from earlier count too. The
  // result spares note_screen() its search for help after each command when there is none to find.
  tells_of_help_ = std::any_of(looks_.begin(), looks_.end(), [](const auto& entry) {
    return look::tells_of_help(*entry.second);
  });
}

void ScriptRunner::loaded(const scenefile::SceneDesc& desc) {
  add_looks(desc);
  if (on_load_) on_load_(desc);
}

// Null for a node without a look. The pointer is borrowed from looks_, so it should not be kept
// across add_looks, which may drop or replace the entry.
const look::Look* ScriptRunner::look_of(scene::NodeHandle node) const {
  auto it = looks_.find(node);
  return it == looks_.end() ? nullptr : it->second.get();
}

void ScriptRunner::note_screen() {
  const scene::Scene& scene = engine_.scene();
  // Comes before the early return below, because the search page counts also in a scene that has
  // no help at all.
  if (std::optional<scene::NodeHandle> page = scene.find(search::search_page_id);
      page && scene.shown_in_hierarchy(*page)) {
    ads_.pacing.searched();
  }
  if (!tells_of_help_) return;
  auto look_of = [this](scene::NodeHandle n) { return this->look_of(n); };
  auto help = [&](scene::NodeHandle n) {
    const look::Look* look = look_of(n);
    return look && look::tells_of_help(*look);
  };
  if (!search::left_in_view_by_looks(engine_, look_of, help).empty()) ads_.pacing.saw_help();
}

std::ostream& ScriptRunner::error_stream() const {
  // Flushed first, so that where both streams go to one place, the error appears after the output
  // that led to it.
  out_.flush();
  return err_;
}

}  // namespace player
