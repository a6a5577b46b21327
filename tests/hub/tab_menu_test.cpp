/*
 * Holds two menu classes to one behaviour by running every case once for each class name. Each
 * parameterised test builds a controller, forces its nodes into a chosen state, runs a frame or
 * calls handlers by name, then compares the nodes' shown flags and the recorded events. States are
 * keyed by field name, so a case with an unset reference simply leaves that field out. The last
 * test runs no controller: it reads the registry and pins the field and handler names that the
 * other cases use.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "hub/field_states.hpp"
#include "hub/tab_menus.hpp"

namespace {

using hub_testing::States;

const std::vector<std::string> menu_classes{"MenuPannel1", "QuorvelMenu"};

// Has the same button flags as tab_two, so MenuPannel_2 alone tells a menu that has just started
// from one with its second tab open.
const States closed{{"menuPannel_1", false},
                    {"MenuPannel_2", false},
                    {"MenuButton_1", true},
                    {"MenuButton_2", false}};
const States tab_one{{"menuPannel_1", true},
                     {"MenuPannel_2", false},
                     {"MenuButton_1", false},
                     {"MenuButton_2", true}};
// Differs from tab_one in all four nodes, so going from one tab to the other has to write every
// one of them.
const States tab_two{{"menuPannel_1", false},
                     {"MenuPannel_2", true},
                     {"MenuButton_1", true},
                     {"MenuButton_2", false}};

// Every node flipped, so that each step of an operation leaves a visible mark.
States opposite(const States& s) {
  States out;
  for (const auto& [field, shown] : s) out[field] = !shown;
  return out;
}

template <class Param>
class TabMenuFixture : public hub_testing::FieldStateFixture,
                       public testing::WithParamInterface<Param> {
 protected:
  // Fields named in `unset` stay unbound. The binding is done here, before the caller runs a
  // frame, because start already uses the references in that frame.
  scene::Controller& menu(const std::string& cls, std::initializer_list<std::string> unset = {}) {
    auto& c = controller<scene::Controller>(cls, "menu");
    bind_all(c, unset);
    return c;
  }
};

struct Presses {
  std::string name;
  std::vector<std::string> handlers;
  States end;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's bytes.
void PrintTo(const Presses& p, std::ostream* os) { *os << p.name; }

// OneTwice shows that a handler sets its tab rather than toggling it: the second press must change
// nothing.
const Presses press_cases[] = {
    {"StartOnly", {}, closed},
    {"One", {"MenuButtonONE"}, tab_one},
    {"OneTwice", {"MenuButtonONE", "MenuButtonONE"}, tab_one},
    {"TwoStraightAfterStart", {"MenuButtonTWO"}, tab_two},
    {"OneThenTwo", {"MenuButtonONE", "MenuButtonTWO"}, tab_two},
    {"TwoThenOne", {"MenuButtonTWO", "MenuButtonONE"}, tab_one},
};

using TabMenuPresses = TabMenuFixture<std::tuple<std::string, Presses>>;

TEST_P(TabMenuPresses, EndsInTheSameStateOnBothClasses) {
  const auto& [cls, presses] = GetParam();
  auto& c = menu(cls);
  // This puts both panels at true, MenuButton_1 at false and MenuButton_2 at true, so start has to
  // write all four nodes to reach `closed`.
  set_states(c, opposite(closed));
  engine.run_frame();
  // No frame runs between the presses or before the check, so a handler's changes must take effect
  // within the call.
  for (const auto& handler : presses.handlers) call(c, handler);
  EXPECT_EQ(states(c), presses.end);
  EXPECT_TRUE(recorder.events.empty());
}

INSTANTIATE_TEST_SUITE_P(BothClasses, TabMenuPresses,
                         testing::Combine(testing::ValuesIn(menu_classes),
                                          testing::ValuesIn(press_cases)),
                         [](const auto& test) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs unique names; the class in front gives, for example,
                           // MenuPannel1_OneTwice.
                           return std::get<0>(test.param) + "_" + std::get<1>(test.param).name;
                         });

// An operation with one reference unset, from a screen where every step would change a node:
// the steps before the unset one are done, the ones after it are not.
struct Unset {
  std::string name;
  std::string field;
  std::string operation;  // a handler, or "start"
  States before;
  States after;
};

void PrintTo(const Unset& u, std::ostream* os) { *os << u.name; }

// Together the cases pin the order of the writes. Both handlers go MenuButton_1, MenuButton_2,
// MenuPannel_2, menuPannel_1; start does the buttons first too, but then menuPannel_1 before
// MenuPannel_2.
const Unset unset_cases[] = {
    {"StartStopsAtTheFirstPanel",
     "menuPannel_1",
     "start",
     {{"MenuPannel_2", true}, {"MenuButton_1", false}, {"MenuButton_2", true}},
     {{"MenuPannel_2", true}, {"MenuButton_1", true}, {"MenuButton_2", false}}},
    {"OneSetsNothingBeforeTheFirstButton",
     "MenuButton_1",
     "MenuButtonONE",
     {{"menuPannel_1", false}, {"MenuPannel_2", true}, {"MenuButton_2", false}},
     {{"menuPannel_1", false}, {"MenuPannel_2", true}, {"MenuButton_2", false}}},
    {"OneStopsAtTheSecondPanelBeforeShowingTheFirst",
     "MenuPannel_2",
     "MenuButtonONE",
     {{"menuPannel_1", false}, {"MenuButton_1", true}, {"MenuButton_2", false}},
     {{"menuPannel_1", false}, {"MenuButton_1", false}, {"MenuButton_2", true}}},
    {"TwoSetsBothButtonsBeforeThePanels",
     "MenuButton_2",
     "MenuButtonTWO",
     {{"menuPannel_1", true}, {"MenuPannel_2", false}, {"MenuButton_1", false}},
     {{"menuPannel_1", true}, {"MenuPannel_2", false}, {"MenuButton_1", true}}},
    {"TwoShowsTheSecondPanelBeforeHidingTheFirst",
     "menuPannel_1",
     "MenuButtonTWO",
     {{"MenuPannel_2", false}, {"MenuButton_1", false}, {"MenuButton_2", true}},
     {{"MenuPannel_2", true}, {"MenuButton_1", true}, {"MenuButton_2", false}}},
};

using TabMenuUnset = TabMenuFixture<std::tuple<std::string, Unset>>;

TEST_P(TabMenuUnset, FailsAtTheUnsetStepWithTheEarlierStepsDone) {
  const auto& [cls, unset] = GetParam();
  auto& c = menu(cls, {unset.field});
  set_states(c, unset.before);
  // start is no handler that can be called by name; the first frame runs it.
  if (unset.operation == "start") {
    engine.run_frame();
  } else {
    call(c, unset.operation);
  }
  EXPECT_EQ(states(c), unset.after);
  // Comparing the whole list also proves that the operation fails once and goes no further. The
  // first case on MenuPannel1 expects "error: MenuPannel1.start: null reference:
  // MenuPannel1.menuPannel_1 is unset".
  EXPECT_EQ(recorder.events,
            std::vector<std::string>{"error: " + cls + "." + unset.operation +
                                     ": null reference: " + cls + "." + unset.field + " is unset"});
}

INSTANTIATE_TEST_SUITE_P(BothClasses, TabMenuUnset,
                         testing::Combine(testing::ValuesIn(menu_classes),
                                          testing::ValuesIn(unset_cases)),
                         [](const auto& test) {
                           return std::get<0>(test.param) + "_" + std::get<1>(test.param).name;
                         });

TEST(TabMenuClasses, EachBindsItsOwnNameWithEveryReferenceExpected) {
  for (const auto& cls : menu_classes) {
    SCOPED_TRACE(cls);
    const scene::ClassInfo* info = scene::Registry::find(cls);
    // Must be an ASSERT, since the loops below dereference the pointer.
    ASSERT_NE(info, nullptr);
    std::vector<std::string> fields;
    for (const auto& f : info->fields) {
      fields.push_back(f.name);
      EXPECT_EQ(f.binding, scene::Binding::expected) << f.name;
    }
    // The comparison is by position, so reordering the registered fields fails as surely as
    // renaming one.
    EXPECT_EQ(fields, (std::vector<std::string>{"menuPannel_1", "MenuPannel_2", "MenuButton_1",
                                                "MenuButton_2"}));
    std::vector<std::string> handlers;
    for (const auto& h : info->handlers) handlers.push_back(h.name);
    EXPECT_EQ(handlers, (std::vector<std::string>{"MenuButtonONE", "MenuButtonTWO"}));
  }
}

}  // namespace
