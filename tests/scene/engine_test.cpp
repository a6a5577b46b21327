/*
 * Drives an engine through frames, key presses, clicks, handler calls and scene changes, and
 * checks the result mostly through the log. Probe controllers write a line from their start and
 * frame hooks, and an exception in a hook or handler shows up as an error line. Hooks run only
 * inside run_frame, so a test that just calls handlers sees no start line. Expectations compare
 * whole lists of lines, which makes their order part of what is checked.
 */
#include "scene/engine.hpp"

#include <gtest/gtest.h>

#include "scene/probe.hpp"
#include "support/engine_fixture.hpp"

namespace {

using testing_support::Probe;

// Built during static initialization, so the class is known under this name before a test looks it
// up with Registry::find.
const scene::Registration<Probe> probe_registration{"Probe"};

class EngineTest : public testing_support::EngineFixture {
 protected:
  // Hands over the recorded lines and leaves the recorder empty, so the next call returns only
  // what was logged in between.
  std::vector<std::string> take() { return std::exchange(recorder.events, {}); }
};

using Lines = std::vector<std::string>;

// A controller added between two frames starts in the next one, ahead of the frame hooks of the
// older controllers: "start three" comes before "frame one".
TEST_F(EngineTest, StartsThenRunsFrameHooksInDeclarationOrder) {
  controller<Probe>("Probe", "one");
  controller<Probe>("Probe", "two");
  engine.run_frame();
  EXPECT_EQ(take(),
            (Lines{"info: start one", "info: start two", "info: frame one", "info: frame two"}));
  controller<Probe>("Probe", "three");
  engine.run_frame();
  EXPECT_EQ(take(), (Lines{"info: start three", "info: frame one", "info: frame two",
                           "info: frame three"}));
}

// Probe logs its start line, then shows the unset reference a, which throws before Latest.set is
// reached. The failure costs the controller its start only: its frame hook still runs in both
// frames.
TEST_F(EngineTest, FailedStartIsLoggedOnceAndNeverRetried) {
  auto& p = controller<Probe>("Probe", "p");
  p.fail_in_start = true;
  engine.run_frame();
  engine.run_frame();
  EXPECT_EQ(take(), (Lines{"info: start p", "error: Probe.start: null reference: Probe.a is unset",
                           "info: frame p", "info: frame p"}));
  EXPECT_FALSE(Probe::Latest.is_set()) << "registration came after the failing step";
}

TEST_F(EngineTest, BackKeyIsDownForExactlyOneFrame) {
  controller<Probe>("Probe", "p");
  engine.run_frame();
  // The key press waits for the next run_frame. Of the three frames here only the second sees the
  // key down, hence a single "back" line.
  engine.press_key(scene::Engine::back_key);
  EXPECT_FALSE(engine.key_down(scene::Engine::back_key)) << "not before its frame";
  engine.run_frame();
  engine.run_frame();
  EXPECT_EQ(take(),
            (Lines{"info: start p", "info: frame p", "info: frame p back", "info: frame p"}));
}

// exit_code() is an optional, so EXPECT_FALSE means that no code exists yet; a code of 0 would
// count as true.
TEST_F(EngineTest, QuitTakesEffectAtTheEndOfTheNextFrameUnlessCancelled) {
  auto& p = controller<Probe>("Probe", "p");
  engine.run_frame();
  call(p, "quit");
  call(p, "cancel_quit");
  engine.run_frame();
  EXPECT_FALSE(engine.exit_code());
  call(p, "quit");
  EXPECT_FALSE(engine.exit_code()) << "not before the frame ends";
  engine.run_frame();
  EXPECT_EQ(engine.exit_code(), 0);
  // Drops the lines of the frames that ran before the quit, so the check below sees only the frame
  // after it.
  take();
  engine.run_frame();
  EXPECT_TRUE(take().empty()) << "nothing runs after the application quit";
}

TEST_F(EngineTest, FailureEndsTheHandlerHalfWayAndTheEngineGoesOn) {
  auto& p = controller<Probe>("Probe", "p", {{"a", "first"}});
  // Hidden first, so that being shown later can only come from the handler. Field b is still
  // unbound, so the first call shows a and throws at b.
  engine.scene().set_shown(handle("first"), false);
  call(p, "show_a_then_b");
  EXPECT_TRUE(shown("first")) << "the step before the failure stays done";
  bind_field(p, "b", "second");
  engine.scene().set_shown(handle("second"), false);
  call(p, "show_a_then_b");
  EXPECT_TRUE(shown("second"));
  EXPECT_EQ(take(), (Lines{"error: Probe.show_a_then_b: null reference: Probe.b is unset"}));
}

// Not only the engine's own failures: whatever a handler throws ends that handler alone.
TEST_F(EngineTest, AnyExceptionOfAHandlerIsItsFailure) {
  auto& p = controller<Probe>("Probe", "p");
  call(p, "past_the_end");
  call(p, "throw_number");
  call(p, "quit");
  engine.run_frame();
  const Lines lines = take();
  // The two errors, then the start and frame lines. Stops the test here on another count, since
  // the lines are indexed below.
  ASSERT_EQ(lines.size(), 4u);
  // Only the prefix is compared, because the rest is the text of std::out_of_range, which differs
  // between standard libraries.
  EXPECT_TRUE(lines[0].starts_with("error: Probe.past_the_end: ")) << lines[0];
  EXPECT_EQ(lines[1], "error: Probe.throw_number: an exception of unknown type");
  EXPECT_EQ(engine.exit_code(), 0) << "the engine went on";
}

// A controller whose node a frame hook destroys stays alive until the hooks of that frame are
// done, and is gone from the next.
TEST_F(EngineTest, AControllerDestroyedInAFrameGoesAfterIt) {
  auto& first = controller<Probe>("Probe", "first");
  controller<Probe>("Probe", "second");
  engine.run_frame();
  take();
  // The hook clears this id as it uses it, so the destroying happens in one frame and the last
  // frame does not look for a node that is gone.
  first.destroys_in_frame = "second";
  engine.run_frame();
  EXPECT_EQ(take(), (Lines{"info: frame first", "info: frame second"}));
  EXPECT_EQ(engine.find_controller("second"), nullptr);
  engine.run_frame();
  EXPECT_EQ(take(), Lines{"info: frame first"});
}

TEST_F(EngineTest, ClickRunsTheBoundHandlerAndReportsAGoneController) {
  node("button");
  // Both fields name the same node, so the handler gets through both steps and the first click
  // logs nothing.
  auto& p = controller<Probe>("Probe", "p", {{"a", "target"}, {"b", "target"}});
  engine.bind_click(handle("button"), p, *p.class_info().handler("show_a_then_b"));
  engine.scene().set_shown(handle("target"), false);
  EXPECT_TRUE(engine.is_button(handle("button")));
  EXPECT_FALSE(engine.is_button(handle("target")));
  engine.click(handle("button"));
  EXPECT_TRUE(shown("target"));
  // Only the controller's node goes; the button keeps its binding, and the next click reports the
  // missing controller instead of running the handler.
  engine.destroy(handle("p"));
  engine.click(handle("button"));
  EXPECT_EQ(take(), (Lines{"error: Probe.show_a_then_b: null reference: the controller of button "
                           "button refers to a destroyed object"}));
}

TEST_F(EngineTest, DestroyingAControllersNodeClearsItsSlotAndItsReferences) {
  node("panel");
  node("holder", true, "", "panel");
  controller<Probe>("Probe", "p");
  // Destroyed before the first frame, so p never starts and q is the one that fills the slot.
  engine.destroy(handle("p"));
  auto& q = controller<Probe>("Probe", "q", {{"a", "holder"}});
  engine.run_frame();
  ASSERT_TRUE(Probe::Latest.is_set());
  EXPECT_EQ(Probe::Latest.get()->id(), "q");
  // Takes the child "holder" with it, which is how q.a goes dead without being named here.
  engine.destroy(handle("panel"));
  EXPECT_FALSE(q.a.live());
  engine.destroy(handle("q"));
  EXPECT_FALSE(Probe::Latest.is_set());
  EXPECT_EQ(engine.controllers().size(), 0u);
  try {
    Probe::Latest.get();
    FAIL() << "reading a cleared slot must fail";
  } catch (const scene::Failure& f) {
    // is_set() is false both for a slot never written and for one whose controller is gone; the
    // message tells them apart, as SlotTest shows with "is unset".
    EXPECT_STREQ(f.what(), "null reference: Probe.Latest refers to a destroyed object");
  }
}

TEST_F(EngineTest, ControllersAreFoundByIdAmongTheLiveOnly) {
  const scene::ClassInfo& probe = *scene::Registry::find("Probe");
  // Two controllers may share an id. They sit on separate nodes, so that one can be destroyed
  // without the other.
  scene::Controller& first = engine.add_controller(probe, "same", node("first_home"));
  scene::Controller& second = engine.add_controller(probe, "same", node("second_home"));
  controller<Probe>("Probe", "other");
  EXPECT_EQ(engine.find_controller("same"), &first) << "the first of an id is found";
  engine.destroy(handle("first_home"));
  EXPECT_EQ(engine.find_controller("same"), &second) << "then the next one still live";
  engine.destroy(handle("second_home"));
  EXPECT_EQ(engine.find_controller("same"), nullptr);
  ASSERT_NE(engine.find_controller("other"), nullptr);
  engine.change_scene();
  EXPECT_EQ(engine.find_controller("other"), nullptr);
}

TEST_F(EngineTest, KeptNodeAndItsControllerOutliveASceneChange) {
  auto& kept = controller<Probe>("Probe", "kept");
  controller<Probe>("Probe", "dropped");
  // The handler marks p's own node through the engine; without the mark it would go with the
  // scene, as "dropped" does.
  call(kept, "keep");
  engine.run_frame();
  take();
  engine.change_scene();
  EXPECT_TRUE(engine.scene().find("kept"));
  EXPECT_FALSE(engine.scene().find("dropped"));
  ASSERT_EQ(engine.controllers().size(), 1u);
  engine.run_frame();
  EXPECT_EQ(take(), (Lines{"info: frame kept"})) << "a kept controller is not started again";
}

TEST(SlotTest, UnsetUntilWrittenAndNamedInTheFailure) {
  scene::Slot<Probe> slot{"Probe.Never"};
  EXPECT_FALSE(slot.is_set());
  try {
    slot.get();
    FAIL() << "reading an unset slot must fail";
  } catch (const scene::Failure& f) {
    EXPECT_STREQ(f.what(), "null reference: Probe.Never is unset");
  }
}

}  // namespace
