// A list the reader ticks: a tap ticks an item and a second takes the tick away, each kept under
// its mark's id at once, read back by a new run, gone with a forget, and a save that fails said.
#include "tools/checklist.hpp"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.hpp"

namespace {

class ChecklistTest : public testing_support::EngineFixture {
 protected:
  ChecklistTest() { engine.set_store(store); }
  Checklist& list() {
    auto& c = controller<Checklist>("Checklist", "bag");
    bind_all(c, {"mark16", "said16"});
    c.NotKept = "not kept";
    engine.run_frame();
    return c;
  }

  scene::MemoryStore store;
};

TEST_F(ChecklistTest, ATapTicksAnItemAndKeepsItAtOnce) {
  Checklist& bag = list();
  EXPECT_FALSE(shown("bag.mark1"));
  EXPECT_FALSE(shown("bag.said1"));
  call(bag, "Toggle3");
  call(bag, "Toggle1");
  EXPECT_EQ(store.tools().ticked, (std::vector<std::string>{"bag.mark1", "bag.mark3"}));
  EXPECT_TRUE(shown("bag.mark1"));
  EXPECT_TRUE(shown("bag.said3"));
  EXPECT_FALSE(shown("bag.mark2"));
  call(bag, "Toggle1");
  EXPECT_EQ(store.tools().ticked, std::vector<std::string>{"bag.mark3"});
  EXPECT_FALSE(shown("bag.mark1"));
  EXPECT_FALSE(shown("bag.SaveProblem"));
}

TEST_F(ChecklistTest, TicksKeptAreShownAtTheStartAndGoWithAForget) {
  scene::ReaderTools kept;
  kept.ticked = {"bag.mark2", "bag.mark15", "an_item_of_another_list"};
  store.save_tools(kept);
  list();
  EXPECT_TRUE(shown("bag.mark2"));
  EXPECT_TRUE(shown("bag.said15"));
  EXPECT_FALSE(shown("bag.mark1"));
  store.forget();
  engine.run_frame();
  EXPECT_FALSE(shown("bag.mark2"));
  EXPECT_FALSE(shown("bag.said15"));
}

TEST_F(ChecklistTest, ATickThatCannotBeSavedIsHeldForTheRunAndSaidSo) {
  Checklist& bag = list();
  store.accepts_saves = false;
  call(bag, "Toggle4");
  EXPECT_TRUE(shown("bag.mark4"));
  EXPECT_TRUE(shown("bag.SaveProblem"));
  store.accepts_saves = true;
  call(bag, "Toggle4");
  EXPECT_FALSE(shown("bag.SaveProblem"));
  EXPECT_EQ(store.tools().ticked, std::vector<std::string>{});
}

}  // namespace
