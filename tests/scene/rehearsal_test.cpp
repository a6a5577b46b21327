/*
 * Loads the guide's real scene file into an engine and clicks its buttons inside a Rehearsal, a
 * scoped trial run. While the object lives, handlers change the scene as usual but log lines and
 * ad requests stay out of the recorder; when it goes out of scope the node states return. The
 * tests compare states and events from before and after that scope.
 */
#include "scene/rehearsal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenefile/scene_load.hpp"
#include "support/engine_fixture.hpp"

namespace {

class RehearsalTest : public testing_support::EngineFixture {
 protected:
  RehearsalTest() {
    scenefile::load_scene(GUIDE_SOURCE_DIR "/content/guide.yaml", engine);
    // Runs the start hooks first; clearing the events then leaves a test with just what it causes
    // itself.
    engine.run_frame();
    recorder.events.clear();
  }
  std::vector<bool> own_states() const {
    std::vector<bool> out;
    // Takes the node's own flag, not its visibility through ancestors. Visit order is stable, so
    // two snapshots compare position by position.
    engine.scene().visit([&](scene::NodeHandle n) { out.push_back(engine.scene().shown(n)); });
    return out;
  }
  bool visible(const std::string& id) const {
    return engine.scene().shown_in_hierarchy(handle(id));
  }
  void tap(const std::string& id) { engine.click(handle(id)); }
};

TEST_F(RehearsalTest, RealHandlersRunUnseenAndTheSceneComesBack) {
  const std::vector<bool> before = own_states();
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
    // Taking the quit also clears it, so a second call finds none.
    EXPECT_FALSE(rehearsal.take_quit());
  }
  EXPECT_EQ(own_states(), before);
  EXPECT_TRUE(visible("main_menu"));
  EXPECT_EQ(recorder.events, std::vector<std::string>{}) << "no log line and no ad request";
  engine.run_frame();
  EXPECT_EQ(engine.exit_code(), std::nullopt);

  // After it the log and the bridge are the real ones again.
  tap("main_guide_button");
  engine.run_frame();
  tap("antenatal_care_button");
  engine.run_frame();
  tap("home_button");
  EXPECT_FALSE(recorder.with_prefix("ads: load").empty());
}

TEST_F(RehearsalTest, AQuitAskedForBeforeStillHappens) {
  tap("quit_leave_button");
  { scene::Rehearsal rehearsal(engine); }
  engine.run_frame();
  EXPECT_EQ(engine.exit_code(), 0);
}

}  // namespace
