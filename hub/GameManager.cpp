#include "hub/GameManager.hpp"

#include "hub/side_menus.hpp"
#include "steps/ad_manager.hpp"

namespace {

const scene::Registration<GameManager> registration{"GameManager"};

}  // namespace

// The side menu is read from its slot anew for each step, so an empty slot stops the return
// right there.
void GameManager::BackToHome_Button() {
  show_home();
  SideMenuPannel::SideMenuScript.get()->PannelOne.hide();
  SideMenuPannel::SideMenuScript.get()->PannelTwo.hide();
  SideMenuPannel::SideMenuScript.get()->ButtonOne.show();
  SideMenuPannel::SideMenuScript.get()->ButtonTwo.hide();
  close_categories();
  steps::AdManager::Instance.get()->ShowInstantiate();
}

void GameManager::describe(scene::ClassTable<GameManager>& t) {
  describe_screen_and_panel_fields(t);
  describe_title_and_prompt_fields(t);
  describe_shared_handlers(t);
  t.reads(steps::AdManager::Instance);
  t.reads(SideMenuPannel::SideMenuScript);
}
