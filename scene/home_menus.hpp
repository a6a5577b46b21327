// The switch between the guide home menu and the diet home menu that GameManager1 and the diet
// guide share: the pair (GuideHomeMenu, DietHomeMenu), always set in that order, beside the
// MainHomeMenu that the scene binds and no operation uses, and the three handlers over the pair.
#pragma once

#include <cstddef>

#include "scene/groups.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

namespace scene {

class HomeMenuSwitch {
 public:
  // Bound by the scene; nothing here reads or sets it.
  NodeRef MainHomeMenu;
  NodeRef GuideHomeMenu;
  NodeRef DietHomeMenu;

  void GuideMainButton() { show(guide); }
  void DietMainButton() { show(diet); }
  void BackToHomeButton() { show(none); }

 protected:
  template <class Self>
  static void describe_home_menu_fields(ClassTable<Self>& t) {
    t.field("MainHomeMenu", &Self::MainHomeMenu, Binding::optional);
    t.field("GuideHomeMenu", &Self::GuideHomeMenu);
    t.field("DietHomeMenu", &Self::DietHomeMenu);
  }

  template <class Self>
  static void describe_home_menu_handlers(ClassTable<Self>& t) {
    t.handler("GuideMainButton", &Self::GuideMainButton);
    t.handler("DietMainButton", &Self::DietMainButton);
    t.handler("BackToHomeButton", &Self::BackToHomeButton);
  }

 private:
  // Places in the pair; `none` is past its end, so both are hidden.
  static constexpr std::size_t guide = 0;
  static constexpr std::size_t diet = 1;
  static constexpr std::size_t none = 2;

  void show(std::size_t chosen) const { radio_show(Group<2>{GuideHomeMenu, DietHomeMenu}, chosen); }
};

}  // namespace scene
