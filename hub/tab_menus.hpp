// The two-tab menus MenuPannel1 and QuorvelMenu: two panels and two button nodes; each handler
// opens one panel and swaps which button node is shown. The classes behave alike and the scene
// binds each by its own name.
#pragma once

#include "scene/controller.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

namespace hub {

// The behaviour both menu classes share; `Self` is the class the scene binds.
template <class Self>
class TwoTabMenu : public scene::Controller {
 public:
  scene::NodeRef menuPannel_1;
  scene::NodeRef MenuPannel_2;
  scene::NodeRef MenuButton_1;
  scene::NodeRef MenuButton_2;

  void start() override {
    MenuButton_2.hide();
    MenuButton_1.show();
    menuPannel_1.hide();
    MenuPannel_2.hide();
  }

  std::optional<GiveBack> rehearsal_give_back() override { return keeps_nothing(); }

  void MenuButtonONE() {
    MenuButton_1.hide();
    MenuButton_2.show();
    MenuPannel_2.hide();
    menuPannel_1.show();
  }

  void MenuButtonTWO() {
    MenuButton_1.show();
    MenuButton_2.hide();
    MenuPannel_2.show();
    menuPannel_1.hide();
  }

  static void describe(scene::ClassTable<Self>& t) {
    t.field("menuPannel_1", &Self::menuPannel_1);
    t.field("MenuPannel_2", &Self::MenuPannel_2);
    t.field("MenuButton_1", &Self::MenuButton_1);
    t.field("MenuButton_2", &Self::MenuButton_2);
    t.handler("MenuButtonONE", &Self::MenuButtonONE);
    t.handler("MenuButtonTWO", &Self::MenuButtonTWO);
  }
};

}  // namespace hub

class MenuPannel1 final : public hub::TwoTabMenu<MenuPannel1> {};

class QuorvelMenu final : public hub::TwoTabMenu<QuorvelMenu> {};
