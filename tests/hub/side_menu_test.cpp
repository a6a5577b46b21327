/*
 * Holds four side menu classes to the same behavior: start closes the menu and then puts it in the
 * class's own static slot, and two handlers each open one panel. The classes differ in which
 * button the closed state leaves shown, which the parameter table carries. Nodes are read and
 * written as arrays of four flags in the order of `fields`, and the tests with an unset or shared
 * reference reveal the order of the steps.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "hub/side_menus.hpp"
#include "support/engine_fixture.hpp"

namespace {

// PannelOne, PannelTwo, ButtonOne, ButtonTwo.
using State = std::array<bool, 4>;
constexpr State closed_button_one{false, false, true, false};
constexpr State closed_button_two{false, false, false, true};
constexpr State panel_one_open{true, false, false, true};
constexpr State panel_two_open{false, true, true, false};
// This order gives the State indexes their meaning and is also the order in which the classes must
// declare their fields.
constexpr std::array<const char*, 4> fields{"PannelOne", "PannelTwo", "ButtonOne", "ButtonTwo"};

struct MenuClass {
  std::string name;
  State closed;
  // The id of the instance held in the class's slot, or "" while it is empty.
  std::string (*registered)();
};

void PrintTo(const MenuClass& c, std::ostream* os) { *os << c.name; }

// Each class has its own static slot, so each instantiation reads a different one. The table keeps
// the function rather than its result, so the slot is read when a test asks.
template <class Menu>
std::string registered_id() {
  return Menu::SideMenuScript.is_set() ? Menu::SideMenuScript.get()->id() : "";
}

const MenuClass menu_classes[] = {
    {"SideMenuPannel", closed_button_one, registered_id<SideMenuPannel>},
    {"SideMenu1", closed_button_two, registered_id<SideMenu1>},
    {"SideMenuPannelNew", closed_button_two, registered_id<SideMenuPannelNew>},
    {"SideMenuPannelold", closed_button_two, registered_id<SideMenuPannelold>},
};

class SideMenuTest : public testing_support::EngineFixture,
                     public ::testing::WithParamInterface<MenuClass> {
 protected:
  scene::Controller& menu(const std::string& id, std::initializer_list<std::string> unset = {}) {
    auto& c = controller<scene::Controller>(GetParam().name, id);
    bind_all(c, unset);
    return c;
  }
  State state(const std::string& id) const {
    State s;
    for (std::size_t i = 0; i < fields.size(); ++i) s[i] = shown(id + "." + fields[i]);
    return s;
  }
  void set_state(const std::string& id, State s) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      engine.scene().set_shown(handle(id + "." + fields[i]), s[i]);
    }
  }
  // Starting from the opposite of the expected state means that a step which does nothing leaves a
  // wrong flag behind.
  static State inverse(State s) {
    for (bool& shown : s) shown = !shown;
    return s;
  }
};

TEST_P(SideMenuTest, StartClosesTheMenuThenRegistersIt) {
  menu("menu");
  set_state("menu", inverse(GetParam().closed));
  engine.run_frame();
  EXPECT_EQ(state("menu"), GetParam().closed);
  EXPECT_EQ(GetParam().registered(), "menu");
  EXPECT_TRUE(recorder.events.empty());
}

TEST_P(SideMenuTest, EachButtonOpensItsPanelFromAnyStateAndTwiceIsAsOnce) {
  auto& m = menu("menu");
  engine.run_frame();
  call(m, "Button_Two");
  EXPECT_EQ(state("menu"), panel_two_open);
  call(m, "Button_Two");
  EXPECT_EQ(state("menu"), panel_two_open);
  call(m, "Button_One");
  EXPECT_EQ(state("menu"), panel_one_open);
  call(m, "Button_One");
  EXPECT_EQ(state("menu"), panel_one_open);
  call(m, "Button_Two");
  EXPECT_EQ(state("menu"), panel_two_open);
}

TEST_P(SideMenuTest, SlotHoldsTheLastCompletedStartAndAFailedStartIsNotRegistered) {
  menu("first");
  menu("second");
  // Both menus start in this frame, "first" before "second", and the later start replaces the
  // earlier one in the slot.
  engine.run_frame();
  EXPECT_EQ(GetParam().registered(), "second");

  menu("broken", {"ButtonOne"});
  // state() and set_state() look up all four ids, so the node must exist even though the field is
  // unset.
  node("broken.ButtonOne");  // bound to nothing
  set_state("broken", inverse(GetParam().closed));
  engine.run_frame();
  // Every step before the unset ButtonOne is done, ButtonTwo included.
  State before_failure = GetParam().closed;
  // ButtonOne is the last step of start, so only its flag keeps the inverted value. For
  // SideMenuPannel the closed state {false, false, true, false} becomes all false; for the other
  // classes {false, false, false, true} becomes {false, false, true, true}.
  before_failure[2] = !before_failure[2];
  EXPECT_EQ(state("broken"), before_failure);
  EXPECT_EQ(GetParam().registered(), "second");
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"error: " + GetParam().name + ".start: null reference: " +
                                      GetParam().name + ".ButtonOne is unset"}));
}

TEST_P(SideMenuTest, OneNodeBoundToBothButtonsFollowsTheLaterStep) {
  auto& m = controller<scene::Controller>(GetParam().name, "menu",
                                          {{"ButtonOne", "button"}, {"ButtonTwo", "button"}});
  // Both buttons are left out here because they are already bound to the shared node.
  bind_all(m, {"ButtonOne", "ButtonTwo"});
  engine.run_frame();
  // Start sets ButtonTwo and then ButtonOne, so the node ends with ButtonOne's closed value: shown
  // for SideMenuPannel, hidden for the others.
  EXPECT_EQ(shown("button"), GetParam().closed == closed_button_one);
  call(m, "Button_One");
  // The handlers set the buttons the other way round, ButtonTwo last. Button_One hides ButtonOne
  // and then shows ButtonTwo, which leaves the shared node shown; Button_Two ends by hiding it.
  EXPECT_TRUE(shown("button"));
  call(m, "Button_Two");
  EXPECT_FALSE(shown("button"));
}

TEST_P(SideMenuTest, DeclaresItsFourReferencesAndItsOwnSlot) {
  const scene::ClassInfo* cls = scene::Registry::find(GetParam().name);
  ASSERT_NE(cls, nullptr);
  ASSERT_EQ(cls->fields.size(), fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(cls->fields[i].name, fields[i]);
    EXPECT_EQ(cls->fields[i].binding, scene::Binding::expected);
  }
  EXPECT_NE(cls->handler("Button_One"), nullptr);
  EXPECT_NE(cls->handler("Button_Two"), nullptr);
  // Each class must name its slot after itself, so starting one kind of menu does not replace
  // another kind.
  EXPECT_EQ(cls->registers_slots, (std::vector<std::string>{GetParam().name + ".SideMenuScript"}));
  EXPECT_TRUE(cls->reads_slots.empty());
}

INSTANTIATE_TEST_SUITE_P(AllClasses, SideMenuTest, ::testing::ValuesIn(menu_classes),
                         [](const auto& test) { return test.param.name; });

class SideMenuFailureTest : public testing_support::EngineFixture {};

TEST_F(SideMenuFailureTest, ButtonOneWithPannelTwoUnsetOnlyShowsPannelOne) {
  auto& m = controller<scene::Controller>("SideMenu1", "menu");
  bind_all(m, {"PannelTwo"});
  // Hidden by hand so that showing it is a visible change. No frame is run, which keeps start from
  // adding an error of its own.
  engine.scene().set_shown(handle("menu.PannelOne"), false);
  call(m, "Button_One");
  EXPECT_TRUE(shown("menu.PannelOne"));
  // A completed Button_One would hide ButtonOne; it stays shown because the handler stops at the
  // unset PannelTwo.
  EXPECT_TRUE(shown("menu.ButtonOne"));
  EXPECT_TRUE(shown("menu.ButtonTwo"));
  ASSERT_EQ(recorder.with_prefix("error:").size(), 1u);
}

}  // namespace
