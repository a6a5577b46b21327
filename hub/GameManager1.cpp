#include "hub/GameManager1.hpp"

#include "ads/admob_mannager.hpp"
#include "hub/category_hub.hpp"
#include "hub/category_screen.hpp"
#include "hub/home_menus.hpp"
#include "scene/engine.hpp"

namespace {

const scene::Registration<GameManager1> registration{"GameManager1"};

}  // namespace

void GameManager1::start() {
  admob_mannager::Instance.get()->Showbanner();
  engine().log_info(hub::banner_requested);
}

void GameManager1::frame() {
  hub::track_level_page_and_back_key(engine(), WeekActivePannel, quitPanel);
}

void GameManager1::GuideMainButton() {
  hub::switch_home_menu(GuideHomeMenu, DietHomeMenu, hub::HomeMenu::guide);
}

void GameManager1::DietMainButton() {
  hub::switch_home_menu(GuideHomeMenu, DietHomeMenu, hub::HomeMenu::diet);
}

void GameManager1::BackToHomeButton() {
  hub::switch_home_menu(GuideHomeMenu, DietHomeMenu, hub::HomeMenu::none);
}

void GameManager1::YesBtnCLicked() { engine().quit(); }

void GameManager1::NoBtnClicked() {
  engine().cancel_quit();
  quitPanel.hide();
}

void GameManager1::WeekByWeekBack_Buttn() {
  HomeMenu_Pannel.show();
  WeekByWeek_Pannel.hide();
}

void GameManager1::BackToHome_Button() {
  hub::show_home(HomeMenu_Pannel, Categories_Pannel);
  hub::close_categories(hub::title_group(*this), WeekActivePannel, hub::panel_group(*this));
  admob_mannager::Instance.get()->ShowInstantiate();
  engine().log_info("Interstitial is ahowing");
}

void GameManager1::AppExitButton() { engine().quit(); }

void GameManager1::describe(scene::ClassTable<GameManager1>& t) {
  hub::describe_screen_and_panel_fields(t);
  t.field("MainHomeMenu", &GameManager1::MainHomeMenu, scene::Binding::optional);
  t.field("GuideHomeMenu", &GameManager1::GuideHomeMenu);
  t.field("DietHomeMenu", &GameManager1::DietHomeMenu);
  hub::describe_title_and_prompt_fields(t);
  t.handler("GuideMainButton", &GameManager1::GuideMainButton);
  t.handler("DietMainButton", &GameManager1::DietMainButton);
  t.handler("BackToHomeButton", &GameManager1::BackToHomeButton);
  hub::describe_shared_handlers(t, &GameManager1::WeekActivePannel);
  t.reads(admob_mannager::Instance);
}
