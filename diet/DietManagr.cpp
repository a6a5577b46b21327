/*
 * Turns button taps and frames of the diet screens into calls on shared steps, handing them the
 * node references it holds. The category buttons go through open_category(), which picks a title
 * and a panel by place from titles() and panels(). WeekActivePannel is the state they share:
 * frame() passes it to the page tracking, opening a category passes it on, and so does closing the
 * categories on the way back to the menu.
 */
#include "diet/DietManagr.hpp"

#include "scene/engine.hpp"
#include "steps/ad_manager.hpp"
#include "steps/category_screen.hpp"

namespace {

const scene::Registration<DietManagr> registration{"DietManagr"};

}  // namespace

void DietManagr::frame() {
  steps::track_level_page_and_back_key(engine(), WeekActivePannel, quitPanel);
}

void DietManagr::WeekByWeekBack_Buttn() {
  HomeMenu_Pannel.show();
  Four_Pannel.hide();
}

void DietManagr::WeekByWeek_Buttn() { One_Buttn(); }

void DietManagr::One_Buttn() { open_category(1); }

void DietManagr::Two_Button() { open_category(2); }

void DietManagr::Three_Button() { open_category(3); }

void DietManagr::Four_Button() { open_category(4); }

void DietManagr::Five_Button() { open_category(5); }

void DietManagr::Six_Button() { open_category(6); }

// The log line is written whether or not an interstitial was ready.
void DietManagr::BackToMenu_Button() {
  steps::show_home(HomeMenu_Pannel, Categories_Pannel);
  steps::close_categories(titles(), WeekActivePannel, panels());
  steps::AdManager::Instance.get()->ShowInstantiate();
  engine().log_info(steps::interstitial_requested);
}

// The strings repeat the members' odd spellings, so renaming a member leaves its name in the table
// as it was unless the string is edited too.
void DietManagr::describe(scene::ClassTable<DietManagr>& t) {
  t.field("HomeMenu_Pannel", &DietManagr::HomeMenu_Pannel);
  t.field("Categories_Pannel", &DietManagr::Categories_Pannel);
  t.field("One_Pannel", &DietManagr::One_Pannel);
  t.field("Two_pANNEL", &DietManagr::Two_pANNEL);
  t.field("Three_pannel", &DietManagr::Three_pannel);
  t.field("Four_Pannel", &DietManagr::Four_Pannel);
  t.field("Five_Pannel", &DietManagr::Five_Pannel);
  t.field("Sex_Pannel", &DietManagr::Sex_Pannel);
  describe_home_menu_fields(t);
  t.field("One_Text", &DietManagr::One_Text);
  t.field("Two_Text", &DietManagr::Two_Text);
  t.field("Three_Text", &DietManagr::Three_Text);
  t.field("Four_Text", &DietManagr::Four_Text);
  t.field("Five_Text", &DietManagr::Five_Text);
  t.field("Sex_Text", &DietManagr::Sex_Text);
  t.field("quitPanel", &DietManagr::quitPanel);
  describe_home_menu_handlers(t);
  t.handler("WeekByWeekBack_Buttn", &DietManagr::WeekByWeekBack_Buttn);
  t.handler("WeekByWeek_Buttn", &DietManagr::WeekByWeek_Buttn);
  t.handler("One_Buttn", &DietManagr::One_Buttn);
  t.handler("Two_Button", &DietManagr::Two_Button);
  t.handler("Three_Button", &DietManagr::Three_Button);
  t.handler("Four_Button", &DietManagr::Four_Button);
  t.handler("Five_Button", &DietManagr::Five_Button);
  t.handler("Six_Button", &DietManagr::Six_Button);
  t.handler("BackToMenu_Button", &DietManagr::BackToMenu_Button);
  t.reads(steps::AdManager::Instance);
}

// The order is the category order and has to match panels(): Sex_Text, at place 5, goes with
// Sex_Pannel at place 5.
steps::Group<6> DietManagr::titles() const {
  return {One_Text, Two_Text, Three_Text, Four_Text, Five_Text, Sex_Text};
}

steps::Group<6> DietManagr::panels() const {
  return {One_Pannel, Two_pANNEL, Three_pannel, Four_Pannel, Five_Pannel, Sex_Pannel};
}

// Categories count from 1 and places from 0: Four_Button() passes 4, so place 3 picks Four_Text
// and Four_Pannel. A category of 0 would wrap round to a huge place.
void DietManagr::open_category(std::size_t category) {
  const std::size_t place = category - 1;
  steps::open_category(HomeMenu_Pannel, Categories_Pannel, titles(), place, WeekActivePannel,
                       panels(), place);
}
