// The four side menus: two panels and two button nodes, one panel opened by each button. The
// classes differ only in their closed start state; each registers its latest started instance
// in a slot of its own, and a hub closes the `SideMenuPannel` found there on its home return.
#pragma once

#include <string_view>

#include "scene/controller.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"
#include "scene/slot.hpp"

namespace hub {

// The button node that a side menu shows while closed.
enum class ClosedShows { button_one, button_two };

struct SideMenuClass {
  std::string_view name;
  std::string_view slot_name;
  ClosedShows closed_shows;
};

inline constexpr SideMenuClass side_menu_pannel{"SideMenuPannel", "SideMenuPannel.SideMenuScript",
                                                ClosedShows::button_one};
inline constexpr SideMenuClass side_menu_1{"SideMenu1", "SideMenu1.SideMenuScript",
                                           ClosedShows::button_two};
inline constexpr SideMenuClass side_menu_pannel_new{
    "SideMenuPannelNew", "SideMenuPannelNew.SideMenuScript", ClosedShows::button_two};
inline constexpr SideMenuClass side_menu_pannel_old{
    "SideMenuPannelold", "SideMenuPannelold.SideMenuScript", ClosedShows::button_two};

template <const SideMenuClass& Class>
class SideMenu : public scene::Controller {
 public:
  scene::NodeRef PannelOne;
  scene::NodeRef PannelTwo;
  scene::NodeRef ButtonOne;
  scene::NodeRef ButtonTwo;
  // The instance whose start hook completed last.
  inline static scene::Slot<SideMenu> SideMenuScript{Class.slot_name};

  // Registering last keeps an instance whose start failed out of the slot.
  void start() override {
    PannelOne.hide();
    PannelTwo.hide();
    ButtonTwo.set_shown(Class.closed_shows == ClosedShows::button_two);
    ButtonOne.set_shown(Class.closed_shows == ClosedShows::button_one);
    SideMenuScript.set(*this);
  }

  std::optional<GiveBack> rehearsal_give_back() override { return keeps_nothing(); }

  void Button_One() {
    PannelOne.show();
    PannelTwo.hide();
    ButtonOne.hide();
    ButtonTwo.show();
  }

  void Button_Two() {
    PannelOne.hide();
    PannelTwo.show();
    ButtonOne.show();
    ButtonTwo.hide();
  }

  static void describe(scene::ClassTable<SideMenu>& t) {
    t.field("PannelOne", &SideMenu::PannelOne);
    t.field("PannelTwo", &SideMenu::PannelTwo);
    t.field("ButtonOne", &SideMenu::ButtonOne);
    t.field("ButtonTwo", &SideMenu::ButtonTwo);
    t.handler("Button_One", &SideMenu::Button_One);
    t.handler("Button_Two", &SideMenu::Button_Two);
    t.registers(SideMenuScript);
  }
};

}  // namespace hub

using SideMenuPannel = hub::SideMenu<hub::side_menu_pannel>;
using SideMenu1 = hub::SideMenu<hub::side_menu_1>;
using SideMenuPannelNew = hub::SideMenu<hub::side_menu_pannel_new>;
using SideMenuPannelold = hub::SideMenu<hub::side_menu_pannel_old>;
