#include "hub/GameManager.hpp"

#include "ads/admob_mannager.hpp"
#include "hub/category_hub.hpp"
#include "hub/category_screen.hpp"
#include "hub/side_menus.hpp"
#include "scene/engine.hpp"

namespace {

const scene::Registration<GameManager> registration{"GameManager"};

}  // namespace

void GameManager::start() {
  admob_mannager::Instance.get()->Showbanner();
  engine().log_info(hub::banner_requested);
}

void GameManager::frame() {
  hub::track_level_page_and_back_key(engine(), WeekActivePannel, quitPanel);
}

void GameManager::YesBtnCLicked() { engine().quit(); }

void GameManager::NoBtnClicked() {
  engine().cancel_quit();
  quitPanel.hide();
}

void GameManager::WeekByWeekBack_Buttn() {
  HomeMenu_Pannel.show();
  WeekByWeek_Pannel.hide();
}

// The side menu is read from its slot anew for each step, so an empty slot stops the return
// right there.
void GameManager::BackToHome_Button() {
  hub::show_home(HomeMenu_Pannel, Categories_Pannel);
  SideMenuPannel::SideMenuScript.get()->PannelOne.hide();
  SideMenuPannel::SideMenuScript.get()->PannelTwo.hide();
  SideMenuPannel::SideMenuScript.get()->ButtonOne.show();
  SideMenuPannel::SideMenuScript.get()->ButtonTwo.hide();
  hub::close_categories(hub::title_group(*this), WeekActivePannel, hub::panel_group(*this));
  admob_mannager::Instance.get()->ShowInstantiate();
}

void GameManager::AppExitButton() { engine().quit(); }

void GameManager::describe(scene::ClassTable<GameManager>& t) {
  hub::describe_screen_and_panel_fields(t);
  hub::describe_title_and_prompt_fields(t);
  hub::describe_shared_handlers(t, &GameManager::WeekActivePannel);
  t.reads(admob_mannager::Instance);
  t.reads(SideMenuPannel::SideMenuScript);
}
