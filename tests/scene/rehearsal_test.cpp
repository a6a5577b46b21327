// A rehearsal runs the real handlers unseen and gives back everything they touched: the screen,
// the controllers' own members, and every effect outside the scene.
#include "scene/rehearsal.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "scenefile/scene_load.hpp"
#include "support/engine_fixture.hpp"

namespace {

const scene::Date due{std::chrono::year{2027}, std::chrono::month{8}, std::chrono::day{4}};

// Its one handler reaches everything a handler can: a text, a node's shown state, a member of
// its own, the reader's details, quitting, the log, the ad bridge and a link.
class Reacher : public scene::Controller {
 public:
  scene::NodeRef label;
  scene::NodeRef panel;
  int taps = 0;
  int frames = 0;

  void frame() override { ++frames; }
  void Tap() {
    engine().set_text(label, "Step 2 of 3");
    panel.show();
    ++taps;
    engine().store().save({due, false});
    engine().quit();
    engine().log_info("tapped");
    scene::ad_bridge().load_interstitial();
    engine().open_link("tel:999");
  }

  static void describe(scene::ClassTable<Reacher>& t) {
    t.field("label", &Reacher::label);
    t.field("panel", &Reacher::panel);
    t.handler("Tap", &Reacher::Tap);
  }
};

// Says what it keeps of its own, so a rehearsal may run it.
class KeptReacher final : public Reacher {
 public:
  std::optional<GiveBack> rehearsal_give_back() override {
    return [this, taps = taps, frames = frames] {
      this->taps = taps;
      this->frames = frames;
    };
  }
  static void describe(scene::ClassTable<KeptReacher>& t) {
    t.field("label", &KeptReacher::label);
    t.field("panel", &KeptReacher::panel);
    t.handler("Tap", &KeptReacher::Tap);
  }
};

// Registers itself in a slot, which an understudy would take from it.
class SlotReacher final : public Reacher {
 public:
  static inline scene::Slot<SlotReacher> Instance{"SlotReacher.Instance"};
  void start() override { Instance.set(*this); }
  static void describe(scene::ClassTable<SlotReacher>& t) {
    t.field("label", &SlotReacher::label);
    t.field("panel", &SlotReacher::panel);
    t.handler("Tap", &SlotReacher::Tap);
    t.registers(Instance);
  }
};

const scene::Registration<Reacher> reacher_registration{"Reacher"};
const scene::Registration<KeptReacher> kept_registration{"KeptReacher"};
const scene::Registration<SlotReacher> slot_registration{"SlotReacher"};

class RecordingLinks final : public scene::Links {
 public:
  void open(std::string_view link) override { opened.emplace_back(link); }
  std::vector<std::string> opened;
};

class RehearsalTest : public testing_support::EngineFixture {
 protected:
  RehearsalTest() {
    engine.set_store(store);
    engine.set_links(links);
  }
  // A controller of `class_name` whose button `id`_button runs its handler.
  scene::NodeHandle reacher(std::string_view class_name, const std::string& id) {
    auto& c = controller<Reacher>(class_name, id, {{"label", id + "_label"}});
    node(id + "_panel", false);
    bind_field(c, "panel", id + "_panel");
    scene::NodeHandle button = node(id + "_button");
    engine.bind_click(button, c, *c.class_info().handler("Tap"));
    return button;
  }
  Reacher& of(const std::string& id) { return *static_cast<Reacher*>(engine.find_controller(id)); }

  scene::MemoryStore store{scene::Details{due, true}};
  RecordingLinks links;
};

TEST_F(RehearsalTest, EverythingAHandlerReachesIsGivenBack) {
  scene::NodeHandle button = reacher("KeptReacher", "kept");
  engine.run_frame();
  recorder.events.clear();

  struct Row {
    const char* what;
    std::function<std::string()> now;
    // Whether the handler changes it while the rehearsal lasts: what a reader would not see.
    bool changes_unseen;
  };
  auto text = [&] {
    const std::string* set = engine.scene().set_text_of(handle("kept_label"));
    return set ? *set : "(none)";
  };
  const std::vector<Row> rows = {
      {"the text it sets", text, true},
      {"the node it shows", [&] { return std::to_string(shown("kept_panel")); }, true},
      {"its own member", [&] { return std::to_string(of("kept").taps); }, true},
      {"its frame hook's count", [&] { return std::to_string(of("kept").frames); }, true},
      {"the reader's details", [&] { return std::to_string(engine.store().details()->first_baby); },
       true},
      {"the store's revision", [&] { return std::to_string(store.revision()); }, false},
      {"a quit asked for", [&] { return std::to_string(engine.quit_asked()); }, true},
      {"the log and the ad bridge", [&] { return std::to_string(recorder.events.size()); }, false},
      {"the links opened", [&] { return std::to_string(links.opened.size()); }, false},
  };
  std::vector<std::string> before, during;
  for (const Row& r : rows) before.push_back(r.now());
  {
    scene::Rehearsal rehearsal(engine);
    ASSERT_TRUE(rehearsal.may_tap(button));
    engine.click(button);
    rehearsal.frame_hooks();
    for (const Row& r : rows) during.push_back(r.now());
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(during[i] != before[i], rows[i].changes_unseen) << rows[i].what;
    EXPECT_EQ(rows[i].now(), before[i]) << rows[i].what;
  }
  engine.run_frame();
  EXPECT_EQ(engine.exit_code(), std::nullopt);

  // Afterwards the engine's own effects are back.
  engine.click(button);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"info: tapped", "ads: load"}));
  EXPECT_EQ(links.opened, std::vector<std::string>{"tel:999"});
  EXPECT_EQ(store.details(), (scene::Details{due, false}));
}

// One that says nothing of what it keeps is stood in for: its button and frame hook run on an
// understudy, and the controller itself is untouched. What lasts is noted, once, and the copy of
// the details put back. One that registers itself in a slot is left out.
TEST_F(RehearsalTest, AControllerThatSaysNothingIsStoodInFor) {
  scene::NodeHandle button = reacher("Reacher", "plain");
  scene::NodeHandle slotted = reacher("SlotReacher", "slotted");
  engine.run_frame();
  Reacher& plain = of("plain");
  {
    scene::Rehearsal rehearsal(engine);
    EXPECT_TRUE(rehearsal.may_tap(button));
    EXPECT_TRUE(rehearsal.stood_in(button));
    EXPECT_FALSE(rehearsal.may_tap(slotted));
    EXPECT_FALSE(rehearsal.take_lasting());
    engine.click(button);
    rehearsal.frame_hooks();
    EXPECT_TRUE(shown("plain_panel"));
    EXPECT_EQ(of("plain").taps, 1);
    EXPECT_NE(&of("plain"), &plain);
    EXPECT_EQ(of("slotted").frames, 1) << "no frame hook of one left out";
    EXPECT_EQ(engine.store().details(), (scene::Details{due, false}));
    EXPECT_TRUE(rehearsal.take_lasting());
    EXPECT_EQ(engine.store().details(), (scene::Details{due, true}));
    EXPECT_FALSE(rehearsal.take_lasting());
    EXPECT_TRUE(rehearsal.take_quit());
  }
  EXPECT_EQ(&of("plain"), &plain);
  EXPECT_EQ(plain.taps, 0);
  EXPECT_EQ(plain.frames, 1);
  EXPECT_FALSE(shown("plain_panel"));
  EXPECT_EQ(SlotReacher::Instance.get().get(), &of("slotted"));
  EXPECT_EQ(store.revision(), 0u);
  EXPECT_EQ(links.opened, std::vector<std::string>{});
  // Its clicks are its own again.
  engine.click(button);
  EXPECT_EQ(plain.taps, 1);
}

TEST_F(RehearsalTest, TheGuidesHandlersRunUnseenAndTheSceneComesBack) {
  engine.set_store(store);
  scenefile::load_scene(GUIDE_SOURCE_DIR "/content/guide.yaml", engine);
  engine.run_frame();
  recorder.events.clear();
  const scene::Scene::State before = engine.scene().state();
  auto tap = [&](const char* id) { engine.click(handle(id)); };
  auto visible = [&](const char* id) { return engine.scene().shown_in_hierarchy(handle(id)); };
  {
    scene::Rehearsal rehearsal(engine);
    tap("main_guide_button");
    rehearsal.frame_hooks();
    tap("antenatal_care_button");
    rehearsal.frame_hooks();
    EXPECT_TRUE(visible("antenatal_care_panel"));
    EXPECT_FALSE(visible("home_menu"));
    // The way home asks the ad manager for an interstitial and writes a debug line.
    tap("home_button");
    rehearsal.frame_hooks();
    EXPECT_TRUE(visible("home_menu"));
    EXPECT_FALSE(rehearsal.take_quit());
    tap("quit_leave_button");
    EXPECT_TRUE(rehearsal.take_quit());
    EXPECT_FALSE(rehearsal.take_quit());
  }
  const scene::Scene::State after = engine.scene().state();
  ASSERT_EQ(after.nodes.size(), before.nodes.size());
  for (std::size_t i = 0; i < before.nodes.size(); ++i) {
    EXPECT_EQ(after.nodes[i].shown, before.nodes[i].shown)
        << engine.scene().id(before.nodes[i].node);
  }
  EXPECT_EQ(after.texts, before.texts);
  EXPECT_EQ(recorder.events, std::vector<std::string>{}) << "no log line and no ad request";
}

TEST_F(RehearsalTest, AQuitAskedForBeforeStillHappens) {
  scene::NodeHandle button = reacher("KeptReacher", "kept");
  engine.run_frame();
  engine.click(button);
  { scene::Rehearsal rehearsal(engine); }
  engine.run_frame();
  EXPECT_EQ(engine.exit_code(), 0);
}

}  // namespace
