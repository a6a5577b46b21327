// Texts that controllers set on nodes: set through a reference, dropped with their node, and a
// reference that fails the live test is the null-reference failure.
#include <gtest/gtest.h>

#include "scene/engine.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using testing_support::EngineFixture;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SetTexts : public EngineFixture {};

TEST_F(SetTexts, ASetTextIsFoundUntilClearedAndEachChangeCounts) {
  scene::NodeHandle n = node("week_line");
  scene::NodeRef ref(engine.scene(), n);
  // Kept as a base, so the checks count changes and do not depend on the number the scene starts
  // with.
  const std::uint64_t before = engine.scene().text_revision();
  engine.set_text(ref, "You are 15 weeks and 3 days pregnant");
  ASSERT_NE(engine.scene().set_text_of(n), nullptr);
  EXPECT_EQ(*engine.scene().set_text_of(n), "You are 15 weeks and 3 days pregnant");
  // An equal text must not raise the revision: two calls so far, one change. Clearing the text is
  // the second.
  engine.set_text(ref, "You are 15 weeks and 3 days pregnant");
  EXPECT_EQ(engine.scene().text_revision(), before + 1) << "the same text again is no change";
  engine.clear_text(ref);
  EXPECT_EQ(engine.scene().set_text_of(n), nullptr);
  EXPECT_EQ(engine.scene().text_revision(), before + 2);
}

TEST_F(SetTexts, ADestroyedNodeLosesItsTextAndANewNodeInItsSlotHasNone) {
  scene::NodeHandle n = node("line");
  engine.set_text(scene::NodeRef(engine.scene(), n), "old");
  engine.destroy(n);
  // Takes the place of the destroyed node, so a text stored by slot could show up here. The old
  // handle must find nothing either.
  scene::NodeHandle again = node("line");
  EXPECT_EQ(engine.scene().set_text_of(again), nullptr);
  EXPECT_EQ(engine.scene().set_text_of(n), nullptr);
}

TEST_F(SetTexts, SettingThroughAnUnsetOrDeadReferenceIsTheNullReferenceFailure) {
  scene::NodeRef unset;
  // The name goes into the failure message, which is how a maintainer learns which field was
  // unset.
  unset.set_name("Summary.WeekLine");
  try {
    engine.set_text(unset, "x");
    FAIL() << "no failure";
  } catch (const scene::Failure& failure) {
    EXPECT_STREQ(failure.what(), "null reference: Summary.WeekLine is unset");
  }
  scene::NodeHandle n = node("gone");
  // Made while the node is alive, so it is set but dead after the destroy; setting and clearing
  // both have to refuse it.
  scene::NodeRef dead(engine.scene(), n);
  engine.destroy(n);
  EXPECT_THROW(engine.set_text(dead, "x"), scene::Failure);
  EXPECT_THROW(engine.clear_text(dead), scene::Failure);
}

TEST_F(SetTexts, TheEngineServesTheClockAndStoreItIsGiven) {
  scene::FixedClock clock(
      scene::Date{std::chrono::year{2027}, std::chrono::month{3}, std::chrono::day{3}});
  scene::MemoryStore store;
  engine.set_clock(clock);
  engine.set_store(store);
  EXPECT_EQ(engine.clock().today(), clock.today());
  // Compares addresses: the engine must hand out the very store it was given, not a copy. For the
  // clock, the same day is enough.
  EXPECT_EQ(&engine.store(), &store);
}

}  // namespace
