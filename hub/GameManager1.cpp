/*
 * Registers the hub class under its scene name and adds the home return and field table that the
 * shared base leaves to it.
 */
#include "hub/GameManager1.hpp"

#include "steps/ad_manager.hpp"
#include "steps/category_screen.hpp"

namespace {

const scene::Registration<GameManager1> registration{"GameManager1"};

}  // namespace

void GameManager1::BackToHome_Button() {
  show_home();
  close_categories();
  steps::AdManager::Instance.get()->ShowInstantiate();
  // Comes last, so the line is written only once the request has returned.
  engine().log_info(steps::interstitial_requested);
}

void GameManager1::describe(scene::ClassTable<GameManager1>& t) {
  describe_screen_and_panel_fields(t);
  describe_home_menu_fields(t);
  describe_title_and_prompt_fields(t);
  describe_home_menu_handlers(t);
  describe_shared_handlers(t);
  t.reads(steps::AdManager::Instance);
}
