/*
 * Pins down a three-step pager in which start and the four handlers each set three panels and a
 * button to the fixed state of one step. Tests put the bound nodes in a chosen state, run a frame
 * or call a handler, and compare the whole state afterwards. The failure cases leave one reference
 * unset to show the order in which the nodes are set, and the last test checks the registered
 * names.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "hub/field_states.hpp"
#include "hub/step_pager.hpp"

namespace {

using hub_testing::States;

const States step_one{
    {"PannelOne", true}, {"PannelTwo", false}, {"PannelThree", false}, {"btn", false}};
const States step_two{
    {"PannelOne", false}, {"PannelTwo", true}, {"PannelThree", false}, {"btn", false}};
// The button is shown on the last step only, so moving to step one or two has to hide it again.
const States step_three{
    {"PannelOne", false}, {"PannelTwo", false}, {"PannelThree", true}, {"btn", true}};

class PagerFixture : public hub_testing::FieldStateFixture {
 protected:
  Fwd_Back_Button& pager(std::initializer_list<std::string> unset = {}) {
    auto& c = controller<Fwd_Back_Button>("Fwd_Back_Button", "pager");
    bind_all(c, unset);
    return c;
  }
};

// Joins the pager helpers to a parameter type, so that the move and failure suites can share one
// fixture.
template <class Param>
class PagerCases : public PagerFixture, public testing::WithParamInterface<Param> {};

TEST_F(PagerFixture, StartGoesToStepOneFromAnyScreen) {
  auto& p = pager();
  // Set before the first frame, because start runs in that frame and must overwrite this mix,
  // which matches no step.
  set_states(p, {{"PannelOne", false}, {"PannelTwo", true}, {"PannelThree", true}, {"btn", true}});
  engine.run_frame();
  EXPECT_EQ(states(p), step_one);
  EXPECT_TRUE(recorder.events.empty());
}

struct Move {
  std::string handler;
  States end;
};

// GoogleTest finds this by argument type and prints the handler name for a failing case.
void PrintTo(const Move& m, std::ostream* os) { *os << m.handler; }

const Move moves[] = {
    {"NextButtonOne", step_two},
    {"NextButtonTwo", step_three},
    {"BackButtonOne", step_one},
    {"BackButtonTwo", step_two},
};

// Steps 1 to 3, each handler from each: a handler goes to its own step whatever is shown.
using PagerMoves = PagerCases<std::tuple<int, Move>>;

TEST_P(PagerMoves, GoesToTheHandlersOwnStep) {
  const auto& [from, move] = GetParam();
  auto& p = pager();
  // Steps count from 1 and the vector from 0. No frame is run here, since start would put the
  // pager back on step one before the handler is called.
  set_states(p, std::vector{step_one, step_two, step_three}[from - 1]);
  call(p, move.handler);
  EXPECT_EQ(states(p), move.end);
  EXPECT_TRUE(recorder.events.empty());
}

INSTANTIATE_TEST_SUITE_P(EachStep, PagerMoves,
                         testing::Combine(testing::Values(1, 2, 3), testing::ValuesIn(moves)),
                         [](const auto& test) {
                           // Gives names such as NextButtonTwo_FromStep1; three steps times four
                           // moves make twelve tests.
                           return std::get<1>(test.param).handler + "_FromStep" +
                                  std::to_string(std::get<0>(test.param));
                         });

// One failure case: `field` is left unbound, so `after` omits it, while `before` may be a full
// step state that still names it.
struct Unset {
  std::string name;
  std::string field;
  States before;
  std::string handler;
  States after;
};

void PrintTo(const Unset& u, std::ostream* os) { *os << u.name; }

// The nodes are set in the order PannelOne, PannelTwo, PannelThree, btn, and the first unset one
// ends the handler. BackButtonOne from step three shows PannelOne, then fails on PannelTwo, so
// PannelThree and btn stay shown as they were.
const Unset unset_cases[] = {
    {"NextOneOnStepOneLeavesNoPanelShown",
     "PannelTwo",
     step_one,
     "NextButtonOne",
     {{"PannelOne", false}, {"PannelThree", false}, {"btn", false}}},
    {"BackOneOnStepThreeLeavesTheLaterStepsUndone",
     "PannelTwo",
     step_three,
     "BackButtonOne",
     {{"PannelOne", true}, {"PannelThree", true}, {"btn", true}}},
    {"NextTwoSetsThePanelsBeforeTheButton",
     "btn",
     step_one,
     "NextButtonTwo",
     {{"PannelOne", false}, {"PannelTwo", false}, {"PannelThree", true}}},
};

using PagerUnset = PagerCases<Unset>;

TEST_P(PagerUnset, FailsAtTheUnsetStepWithTheEarlierStepsDone) {
  const Unset& unset = GetParam();
  auto& p = pager({unset.field});
  set_states(p, unset.before);
  call(p, unset.handler);
  EXPECT_EQ(states(p), unset.after);
  // The whole event list is compared, so the handler must report once and do nothing more that is
  // recorded.
  EXPECT_EQ(recorder.events, std::vector<std::string>{"error: Fwd_Back_Button." + unset.handler +
                                                      ": null reference: Fwd_Back_Button." +
                                                      unset.field + " is unset"});
}

INSTANTIATE_TEST_SUITE_P(OneReference, PagerUnset, testing::ValuesIn(unset_cases),
                         [](const auto& test) { return test.param.name; });

TEST(PagerClass, BindsItsNameWithEveryReferenceExpected) {
  const scene::ClassInfo* info = scene::Registry::find("Fwd_Back_Button");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> fields;
  for (const auto& f : info->fields) {
    fields.push_back(f.name);
    EXPECT_EQ(f.binding, scene::Binding::expected) << f.name;
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"PannelOne", "PannelTwo", "PannelThree", "btn"}));
  std::vector<std::string> handlers;
  for (const auto& h : info->handlers) handlers.push_back(h.name);
  EXPECT_EQ(handlers, (std::vector<std::string>{"NextButtonOne", "NextButtonTwo", "BackButtonOne",
                                                "BackButtonTwo"}));
}

}  // namespace
