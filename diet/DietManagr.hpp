// The diet guide: a home panel that opens one of six diet categories (a title and a content
// panel on the categories screen), the guide/diet home-menu switch, the return to the menu with
// an interstitial request, and the quit prompt on the back key.
#pragma once

#include <cstddef>

#include "scene/controller.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"
#include "steps/groups.hpp"
#include "steps/home_menus.hpp"

class DietManagr : public scene::Controller, public steps::HomeMenuSwitch {
 public:
  scene::NodeRef HomeMenu_Pannel;
  scene::NodeRef Categories_Pannel;
  scene::NodeRef One_Pannel;
  scene::NodeRef Two_pANNEL;
  scene::NodeRef Three_pannel;
  scene::NodeRef Four_Pannel;
  scene::NodeRef Five_Pannel;
  scene::NodeRef Sex_Pannel;
  scene::NodeRef One_Text;
  scene::NodeRef Two_Text;
  scene::NodeRef Three_Text;
  scene::NodeRef Four_Text;
  scene::NodeRef Five_Text;
  scene::NodeRef Sex_Text;
  scene::NodeRef quitPanel;

 private:
  // The active level page as the latest frame found it.
  scene::NodeRef WeekActivePannel;

 public:
  void frame() override;
  std::optional<GiveBack> rehearsal_give_back() override {
    return [this, page = WeekActivePannel] { WeekActivePannel = page; };
  }

  void WeekByWeekBack_Buttn();
  void WeekByWeek_Buttn();
  void One_Buttn();
  void Two_Button();
  void Three_Button();
  void Four_Button();
  void Five_Button();
  void Six_Button();
  void BackToMenu_Button();

  static void describe(scene::ClassTable<DietManagr>& t);

 private:
  steps::Group<6> titles() const;
  steps::Group<6> panels() const;
  // Diet category 1 to 6: the same place in the title and the panel group.
  void open_category(std::size_t category);
};
