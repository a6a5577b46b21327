// The switch between the guide home menu and the diet home menu that GameManager1 and the diet
// guide share: the pair (GuideHomeMenu, DietHomeMenu), always set in that order, beside the
// MainHomeMenu that the scene binds and no operation uses, and the three handlers over the pair.
#pragma once

#include <cstddef>

#include "scene/node_ref.hpp"
#include "scene/registry.hpp"
#include "steps/groups.hpp"

namespace steps {

class HomeMenuSwitch {
 public:
  // Bound by the scene; nothing here reads or sets it.
  scene::NodeRef MainHomeMenu;
  scene::NodeRef GuideHomeMenu;
  scene::NodeRef DietHomeMenu;

  void GuideMainButton() { show(guide); }
  void DietMainButton() { show(diet); }
  void BackToHomeButton() { show(none); }

 protected:
  // Bound through `Self`: a member pointer of this second base, converted to one of `Self`,
  // would be called at an offset that the sanitizer's type check rejects.
  template <class Self>
  static void describe_home_menu_fields(scene::ClassTable<Self>& t) {
    t.field(
        "MainHomeMenu", [](Self& s) -> scene::NodeRef& { return s.MainHomeMenu; },
        scene::Binding::optional);
    t.field("GuideHomeMenu", [](Self& s) -> scene::NodeRef& { return s.GuideHomeMenu; });
    t.field("DietHomeMenu", [](Self& s) -> scene::NodeRef& { return s.DietHomeMenu; });
  }

  template <class Self>
  static void describe_home_menu_handlers(scene::ClassTable<Self>& t) {
    t.handler("GuideMainButton", [](Self& s) { s.GuideMainButton(); });
    t.handler("DietMainButton", [](Self& s) { s.DietMainButton(); });
    t.handler("BackToHomeButton", [](Self& s) { s.BackToHomeButton(); });
  }

 private:
  // Places in the pair; `none` is past its end, so both are hidden.
  static constexpr std::size_t guide = 0;
  static constexpr std::size_t diet = 1;
  static constexpr std::size_t none = 2;

  void show(std::size_t chosen) const { radio_show(Group<2>{GuideHomeMenu, DietHomeMenu}, chosen); }
};

}  // namespace steps
