/*
 * Exercises loading a scene file into an engine, from faulty input to a working scene. A table of
 * bad files checks that each is refused with its path, line and column and leaves the engine
 * empty. The later tests build good scenes, then look at visibility, bound references, texts and
 * clicks through the live engine. The last one loads into an engine that already holds a kept node
 * and controller, to show that ids are resolved against those as well as the file.
 */
#include "scenefile/scene_load.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "scene/probe.hpp"
#include "scene/wording.hpp"
#include "scenefile/scene_file.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_support::Probe;

// Writes a greeting with a name filled in.
class Greeter : public scene::Controller {
 public:
  std::string greeting;
  static void describe(scene::ClassTable<Greeter>& t) {
    // The list names the places a scene's text may use. "Hello {nam}" is refused in the table
    // below because nam is not among them.
    t.wording("greeting", &Greeter::greeting, {"name", "day"});
  }
};
const scene::Registration<Greeter> greeter_registration{"Greeter"};

struct BadScene {
  const char* what;
  const char* yaml;
  // Line and column both count from 1 and point at the offending key or value. In "nodes:\n  - id:
  // a\n    colour: red\n" the key colour follows two line breaks and four spaces, which gives 3
  // and 5.
  int line;
  int column;  // 0: not checked
  // A fragment to be found somewhere in the error text, not the whole of it.
  const char* message;
};

// Every row but the first few has valid nodes and controllers before the fault, so that a
// loader creating things as it reads would leave them behind.
const BadScene bad_scenes[] = {
    {"YAML syntax", "nodes:\n  - id: a\n    children: [b\n", 4, 1, "YAML syntax error"},
    {"not a map", "- id: a\n", 1, 1, "a scene file is a map"},
    {"two documents", "nodes: []\n---\nnodes: []\n", 3, 1, "one YAML document"},
    {"unknown top-level key", "nodes:\n  - id: a\nwidgets: []\n", 3, 1, "unknown key 'widgets'"},
    {"unknown node key", "nodes:\n  - id: a\n    colour: red\n", 3, 5, "unknown key 'colour'"},
    {"unknown controller key",
     "nodes:\n  - id: a\ncontrollers:\n  - class: Probe\n    id: p\n    node: a\n    size: 3\n", 7,
     5, "unknown key 'size'"},
    {"duplicate key", "nodes:\n  - id: a\n    id: b\n", 3, 5, "duplicate key 'id'"},
    {"node without id", "nodes:\n  - id: a\n  - tag: x\n", 3, 5, "node without an id"},
    {"node id ~", "nodes:\n  - id: ~\n", 2, 5, "node without an id"},
    {"bad node id character", "nodes:\n  - id: a\n  - id: home.menu\n", 3, 9,
     "node id 'home.menu' must be letters, digits, '_' and '-' only"},
    {"empty node id", "nodes:\n  - id: ''\n", 2, 9, "node id ''"},
    {"duplicate node id in a child",
     "nodes:\n  - id: a\n    children:\n      - id: b\n  - id: c\n    children:\n      - id: b\n",
     7, 13, "duplicate node id 'b'"},
    {"shown not a boolean", "nodes:\n  - id: a\n    shown: maybe\n", 3, 12,
     "shown takes true or false"},
    {"children not a list", "nodes:\n  - id: a\n    children: b\n", 3, 15, "children takes a list"},
    {"malformed on_click", "nodes:\n  - id: a\n    on_click: quit\n", 3, 15, "CONTROLLER.HANDLER"},
    {"controller without id", "nodes:\n  - id: a\ncontrollers:\n  - class: Probe\n    node: a\n", 4,
     5, "controller without an id"},
    {"controller without class", "nodes:\n  - id: a\ncontrollers:\n  - id: p\n    node: a\n", 4, 5,
     "controller 'p' without a class"},
    {"controller without node", "nodes:\n  - id: a\ncontrollers:\n  - class: Probe\n    id: p\n", 4,
     5, "controller 'p' without a node"},
    {"bad controller id character",
     "nodes:\n  - id: a\ncontrollers:\n  - class: Probe\n    id: p.q\n    node: a\n", 5, 9,
     "controller id 'p.q'"},
    {"unknown class",
     "nodes:\n  - id: a\ncontrollers:\n  - class: Probe\n    id: p\n    node: a\n  - class: "
     "GameManagr\n    id: q\n    node: a\n",
     7, 12, "unknown controller class 'GameManagr'"},
    {"duplicate controller id",
     "nodes:\n  - id: a\ncontrollers:\n  - class: Probe\n    id: p\n    node: a\n  - class: "
     "Probe\n    id: p\n    node: a\n",
     8, 9, "duplicate controller id 'p'"},
    {"unknown node of a controller",
     "nodes:\n  - id: a\ncontrollers:\n  - class: Probe\n    id: p\n    node: b\n", 6, 11,
     "controller 'p': no node 'b'"},
    {"unknown field",
     "nodes:\n  - id: a\ncontrollers:\n  - class: Probe\n    id: p\n    node: a\n    fields:\n     "
     " c: a\n",
     8, 7, "class Probe has no field 'c'"},
    {"unknown node id in a field",
     "nodes:\n  - id: a\ncontrollers:\n  - class: Probe\n    id: p\n    node: a\n    fields:\n     "
     " a: missing\n",
     8, 10, "Probe.a: no node 'missing'"},
    {"quoted string to a reference",
     "nodes:\n  - id: a\ncontrollers:\n  - class: Probe\n    id: p\n    node: a\n    fields:\n     "
     " b: \"a\"\n",
     8, 10, "a string given to a node-reference field: Probe.b"},
    {"list to a reference",
     "nodes:\n  - id: a\ncontrollers:\n  - class: Probe\n    id: p\n    node: a\n    fields:\n     "
     " a: [a]\n",
     8, 10, "a string given to a node-reference field"},
    {"map to a text",
     "nodes:\n  - id: a\ncontrollers:\n  - class: Probe\n    id: p\n    node: a\n    fields:\n     "
     " label: {x: 1}\n",
     8, 14, "Probe.label takes a text"},
    {"a place the wording does not fill",
     "nodes:\n  - id: a\ncontrollers:\n  - class: Greeter\n    id: g\n    node: a\n    "
     "fields:\n      greeting: \"Hello {nam}\"\n",
     8, 17, "Greeter.greeting has the place {nam}: it fills in {name} and {day}"},
    {"a brace that opens no place",
     "nodes:\n  - id: a\ncontrollers:\n  - class: Greeter\n    id: g\n    node: a\n    "
     "fields:\n      greeting: \"Hello {name, {day}\"\n",
     8, 17, "Greeter.greeting has a '{' that opens no place"},
    {"a brace that closes no place",
     "nodes:\n  - id: a\ncontrollers:\n  - class: Greeter\n    id: g\n    node: a\n    "
     "fields:\n      greeting: \"Hello name}\"\n",
     8, 17, "Greeter.greeting has a '}' that closes no place"},
    {"unknown controller in on_click",
     "nodes:\n  - id: a\n    on_click: hub.quit\ncontrollers:\n  - class: Probe\n    id: p\n    "
     "node: a\n",
     3, 15, "on_click: no controller 'hub'"},
    {"unknown handler in on_click",
     "nodes:\n  - id: a\n    on_click: p.Quit\ncontrollers:\n  - class: Probe\n    id: p\n    "
     "node: a\n",
     3, 15, "on_click: class Probe has no handler 'Quit'"},
};

TEST(SceneLoad, RejectsABadSceneWholeWithItsPlaceAndCreatesNothing) {
  testing_support::TempDir dir;
  for (const BadScene& bad : bad_scenes) {
    SCOPED_TRACE(bad.what);
    // Each row gets its own engine, so anything left behind by one bad scene cannot hide in or
    // spoil the next row's check.
    testing_support::Recorder recorder;
    testing_support::RecordingLog log{recorder};
    scene::Engine engine{log};
    std::string path = dir.write("bad.yaml", bad.yaml);
    try {
      scenefile::load_scene(path, engine);
      // ADD_FAILURE records the failure and carries on, so the remaining rows still run. An
      // exception other than SceneError is not caught here and would end the whole test.
      ADD_FAILURE() << "loaded";
    } catch (const scenefile::SceneError& e) {
      std::string place = path + ":" + std::to_string(bad.line) + ":";
      if (bad.column) place += std::to_string(bad.column) + ":";
      std::string what = e.what();
      EXPECT_TRUE(what.starts_with(place)) << what;
      EXPECT_NE(what.find(bad.message), std::string::npos) << what;
    }
    // Checked after the catch, so it covers what load_scene did before it threw. Many rows hold a
    // valid node 'a' ahead of the fault, and even that must not have been created.
    EXPECT_EQ(engine.scene().size(), 0u);
    EXPECT_TRUE(engine.controllers().empty());
  }
}

TEST(SceneLoad, MissingFileIsAnError) {
  testing_support::Recorder recorder;
  testing_support::RecordingLog log{recorder};
  scene::Engine engine{log};
  EXPECT_THROW(scenefile::load_scene("/nonexistent/scene.yaml", engine), scenefile::SceneError);
}

// Opening a named pipe would wait for a writer that never comes.
TEST(SceneLoad, DirectoryOrPipeIsNoSceneFile) {
  testing_support::TempDir dir;
  const std::string pipe = (dir.path() / "pipe.yaml").string();
  // An assertion rather than an expectation: without the pipe, the loop below would test a missing
  // path instead.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {dir.path().string(), pipe}) {
    try {
      scenefile::read_scene_file(path);
      ADD_FAILURE() << "read " << path;
    } catch (const scenefile::SceneError& e) {
      // The message is compared whole. It carries the path but no line or column, since no YAML
      // has been read at this point.
      EXPECT_EQ(std::string(e.what()), path + ": cannot read the scene file: not a regular file");
    }
  }
}

class SceneBuild : public testing_support::EngineFixture {
 protected:
  testing_support::TempDir dir;
};

TEST_F(SceneBuild, BuildsTreeBindingsTextsAndClicks) {
  // The raw string opens with a line break, which YAML ignores. The button names the controller
  // 'second' before the file declares it, so handlers have to be resolved once the controllers are
  // known. `shown: no` is there to show that YAML's other spelling of false is accepted.
  scenefile::load_scene(dir.write("s.yaml", R"(
nodes:
  - id: home
    children:
      - id: page
        tag: LevelPannels
      - id: button
        shown: no
        on_click: second.show_a_then_b
  - id: target
    shown: false
controllers:
  - class: Probe
    id: first
    node: home
    fields:
      a: target
      b: ~
      label: 007
  - class: Probe
    id: second
    node: button
    fields:
      a: target
      label: "007"
  - class: Greeter
    id: greeter
    node: home
    fields:
      greeting: "Hello {name}, {name}: a good {day}"
)"),
                        engine);
  ASSERT_EQ(engine.controllers().size(), 3u);
  EXPECT_EQ(engine.controllers()[0]->id(), "first") << "controllers in file order";
  // The casts are unchecked and hold only because the file gives these ids the class Probe;
  // changing a class above means changing its cast here.
  auto& first = static_cast<Probe&>(*engine.find_controller("first"));
  auto& second = static_cast<Probe&>(*engine.find_controller("second"));
  // The target is hidden at this point, yet the reference is live: being bound does not depend on
  // being shown.
  EXPECT_TRUE(first.a.live());
  EXPECT_FALSE(first.b.live()) << "~ leaves a reference unset";
  EXPECT_EQ(first.label, "007") << "a plain scalar is a text too";
  EXPECT_EQ(second.label, "007");
  const std::string& greeting = static_cast<Greeter&>(*engine.find_controller("greeter")).greeting;
  EXPECT_EQ(scene::filled(greeting, {{"name", "Ann"}, {"day", "Monday"}}),
            "Hello Ann, Ann: a good Monday")
      << "a wording's places filled in, each as often as it comes";
  EXPECT_FALSE(shown("button"));
  EXPECT_FALSE(shown("target"));

  EXPECT_EQ(engine.scene().id(*engine.scene().find_shown_with_tag("LevelPannels")), "page");
  // Only home is hidden; page's own setting is left alone. The tag lookup must therefore take
  // ancestors into account.
  engine.scene().set_shown(handle("home"), false);
  EXPECT_FALSE(engine.scene().find_shown_with_tag("LevelPannels")) << "page is a child of home";

  ASSERT_TRUE(engine.is_button(handle("button")));
  // The button is itself hidden and so is its parent, yet click still runs the handler. The target
  // is a top-level node, so hiding home does not keep it from being shown.
  engine.click(handle("button"));
  EXPECT_TRUE(shown("target")) << "the click ran second.show_a_then_b";
}

TEST_F(SceneBuild, ResolvesAgainstTheLiveScene) {
  auto& keeper = controller<Probe>("Probe", "keeper");
  // keep has to be called before the scene changes: the rest of the test relies on the keeper's
  // node and controller still being there afterwards.
  call(keeper, "keep");
  engine.change_scene();

  std::string clash = dir.write("clash.yaml", "nodes:\n  - id: x\n  - id: keeper\n");
  // The inner catch looks at the message and then rethrows, so that EXPECT_THROW still sees the
  // exception and checks its type.
  EXPECT_THROW(
      {
        try {
          scenefile::load_scene(clash, engine);
        } catch (const scenefile::SceneError& e) {
          EXPECT_NE(std::string(e.what()).find(":3:9: node id 'keeper' is taken"),
                    std::string::npos)
              << e.what();
          throw;
        }
      },
      scenefile::SceneError);
  // This file declares no nodes. Its node 'keeper' is found in the live scene, so the fault lies
  // in the controller id, which the live keeper already holds.
  std::string same_controller =
      dir.write("c.yaml", "controllers:\n  - class: Probe\n    id: keeper\n    node: keeper\n");
  EXPECT_THROW(scenefile::load_scene(same_controller, engine), scenefile::SceneError);
  // Just the keeper's node remains. The node x, valid and listed before the clash, was not added.
  EXPECT_EQ(engine.scene().size(), 1u);

  // Neither the handler keeper.quit nor the reference to keeper is declared in this file; both
  // resolve to what survived the change of scene.
  scenefile::load_scene(dir.write("next.yaml", R"(
nodes:
  - id: quit_button
    on_click: keeper.quit
controllers:
  - class: Probe
    id: next
    node: quit_button
    fields: {a: keeper}
)"),
                        engine);
  EXPECT_TRUE(static_cast<Probe&>(*engine.find_controller("next")).a.live());
  engine.click(handle("quit_button"));
  // A frame runs between the click and the check, so the exit code is read after the engine has
  // had a turn to act on the quit.
  engine.run_frame();
  EXPECT_EQ(engine.exit_code(), 0) << "the click reached the live controller";
}

}  // namespace
