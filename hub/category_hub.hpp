// The category hub that `GameManager` and `GameManager1` share: the table of the 13 categories,
// the title and panel groups that their radio shows walk, the fields and handlers that both
// declare alike, and their start and frame hooks. Each hub adds its home return (and
// GameManager1 its home-menu pair); `Self` is the class the scene binds.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "scene/controller.hpp"
#include "scene/engine.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"
#include "steps/ad_manager.hpp"
#include "steps/category_screen.hpp"
#include "steps/groups.hpp"

namespace hub {

// The debug line of a hub's start hook.
inline constexpr std::string_view banner_requested = "Bannerrrrrrrrrrrrrrrrrrrr";

struct Category {
  std::string_view handler;
  std::size_t title_place;
  std::size_t panel_place;
};

// In category order; the places count from 0 in the groups below.
inline constexpr std::array<Category, 13> categories{{
    {"WeekByWeek_Buttn", 0, 0},
    {"Parental_Care_Buttn", 1, 1},
    {"ChildBirth_Button", 2, 2},
    {"BirthControll_Button", 3, 3},
    {"NewBorn_Button", 4, 4},
    {"BabyDvelopment_Button", 5, 5},
    {"ChildHealth_Button", 6, 6},
    {"Infertility_Button", 12, 7},
    {"Exercises_Button", 11, 8},
    {"PregDiet_Button", 10, 9},
    {"PregPlanning_Button", 7, 10},
    {"TenTips_Button", 8, 11},
    {"Symptoms_Button", 9, 12},
}};

template <class Self>
class CategoryHub : public scene::Controller {
 public:
  scene::NodeRef HomeMenu_Pannel;
  scene::NodeRef Categories_Pannel;
  scene::NodeRef PregnancyPlanning_Pannel;
  scene::NodeRef TenTipsForWomen_pANNEL;
  scene::NodeRef SignsSymptoms_pannel;
  scene::NodeRef WeekByWeek_Pannel;
  scene::NodeRef PregnancyDiet_Pannel;
  scene::NodeRef PrentalCrare_Pannel;
  scene::NodeRef Exercises_Pannel;
  scene::NodeRef ChildBirth_Pannel;
  scene::NodeRef BirthControle_Pannel;
  scene::NodeRef NewBabyBorn_Pannel;
  scene::NodeRef BabyDevelopment_Pannel;
  scene::NodeRef ChiledHealth_Pannel;
  scene::NodeRef Infertility_Pannel;

 private:
  // The active level page as the latest frame hook found it.
  scene::NodeRef WeekActivePannel;

 public:
  scene::NodeRef WeekByWeekText;
  scene::NodeRef ParentalCareText;
  scene::NodeRef ChildBirthText;
  scene::NodeRef BirthControlText;
  scene::NodeRef NewBornText;
  scene::NodeRef BabyDevelopmentText;
  scene::NodeRef ChildHealth;
  scene::NodeRef InfertilityText;
  scene::NodeRef ExercisesText;
  scene::NodeRef PregnancyDietText;
  scene::NodeRef SignsSymptomsText;
  scene::NodeRef TenTipsForWomenText;
  scene::NodeRef PregnancyPlanningText;
  scene::NodeRef quitPanel;

  void start() override {
    steps::AdManager::Instance.get()->Showbanner();
    engine().log_info(banner_requested);
  }

  void frame() override {
    steps::track_level_page_and_back_key(engine(), WeekActivePannel, quitPanel);
  }

  std::optional<GiveBack> rehearsal_give_back() override {
    return [this, page = WeekActivePannel] { WeekActivePannel = page; };
  }

  void YesBtnCLicked() { engine().quit(); }

  void NoBtnClicked() {
    engine().cancel_quit();
    quitPanel.hide();
  }

  void WeekByWeekBack_Buttn() {
    HomeMenu_Pannel.show();
    WeekByWeek_Pannel.hide();
  }

  // The 13 category handlers are registered from `categories`.
  void MenuButtonONE() {}
  void MenuButtonTWO() {}
  void AppExitButton() { engine().quit(); }

 protected:
  // The first two steps of a home return: the home menu shown, the categories screen hidden.
  void show_home() const { steps::show_home(HomeMenu_Pannel, Categories_Pannel); }
  // Every title, the active level page if live, and every panel hidden.
  void close_categories() const {
    steps::close_categories(title_group(), WeekActivePannel, panel_group());
  }

  // The fields declared before the level page (and, in GameManager1, the home-menu pair).
  static void describe_screen_and_panel_fields(scene::ClassTable<Self>& t) {
    t.field("HomeMenu_Pannel", &Self::HomeMenu_Pannel);
    t.field("Categories_Pannel", &Self::Categories_Pannel);
    t.field("PregnancyPlanning_Pannel", &Self::PregnancyPlanning_Pannel);
    t.field("TenTipsForWomen_pANNEL", &Self::TenTipsForWomen_pANNEL);
    t.field("SignsSymptoms_pannel", &Self::SignsSymptoms_pannel);
    t.field("WeekByWeek_Pannel", &Self::WeekByWeek_Pannel);
    t.field("PregnancyDiet_Pannel", &Self::PregnancyDiet_Pannel);
    t.field("PrentalCrare_Pannel", &Self::PrentalCrare_Pannel);
    t.field("Exercises_Pannel", &Self::Exercises_Pannel);
    t.field("ChildBirth_Pannel", &Self::ChildBirth_Pannel);
    t.field("BirthControle_Pannel", &Self::BirthControle_Pannel);
    t.field("NewBabyBorn_Pannel", &Self::NewBabyBorn_Pannel);
    t.field("BabyDevelopment_Pannel", &Self::BabyDevelopment_Pannel);
    t.field("ChiledHealth_Pannel", &Self::ChiledHealth_Pannel);
    t.field("Infertility_Pannel", &Self::Infertility_Pannel);
  }

  // The fields declared after the level page.
  static void describe_title_and_prompt_fields(scene::ClassTable<Self>& t) {
    t.field("WeekByWeekText", &Self::WeekByWeekText);
    t.field("ParentalCareText", &Self::ParentalCareText);
    t.field("ChildBirthText", &Self::ChildBirthText);
    t.field("BirthControlText", &Self::BirthControlText);
    t.field("NewBornText", &Self::NewBornText);
    t.field("BabyDevelopmentText", &Self::BabyDevelopmentText);
    t.field("ChildHealth", &Self::ChildHealth);
    t.field("InfertilityText", &Self::InfertilityText);
    t.field("ExercisesText", &Self::ExercisesText);
    t.field("PregnancyDietText", &Self::PregnancyDietText);
    t.field("SignsSymptomsText", &Self::SignsSymptomsText);
    t.field("TenTipsForWomenText", &Self::TenTipsForWomenText);
    t.field("PregnancyPlanningText", &Self::PregnancyPlanningText);
    t.field("quitPanel", &Self::quitPanel);
  }

  // The handlers both hubs have, the 13 category handlers and each hub's own home return among
  // them.
  static void describe_shared_handlers(scene::ClassTable<Self>& t) {
    t.handler("YesBtnCLicked", &Self::YesBtnCLicked);
    t.handler("NoBtnClicked", &Self::NoBtnClicked);
    t.handler("WeekByWeekBack_Buttn", &Self::WeekByWeekBack_Buttn);
    for (const Category& c : categories) {
      t.handler(std::string(c.handler), [&c](Self& h) { h.CategoryHub::open_category(c); });
    }
    t.handler("BackToHome_Button", &Self::BackToHome_Button);
    t.handler("MenuButtonONE", &Self::MenuButtonONE);
    t.handler("MenuButtonTWO", &Self::MenuButtonTWO);
    t.handler("AppExitButton", &Self::AppExitButton);
  }

 private:
  steps::Group<13> title_group() const {
    return {std::cref(WeekByWeekText),      std::cref(ParentalCareText),
            std::cref(ChildBirthText),      std::cref(BirthControlText),
            std::cref(NewBornText),         std::cref(BabyDevelopmentText),
            std::cref(ChildHealth),         std::cref(PregnancyPlanningText),
            std::cref(TenTipsForWomenText), std::cref(SignsSymptomsText),
            std::cref(PregnancyDietText),   std::cref(ExercisesText),
            std::cref(InfertilityText)};
  }

  steps::Group<13> panel_group() const {
    return {std::cref(WeekByWeek_Pannel),        std::cref(PrentalCrare_Pannel),
            std::cref(ChildBirth_Pannel),        std::cref(BirthControle_Pannel),
            std::cref(NewBabyBorn_Pannel),       std::cref(BabyDevelopment_Pannel),
            std::cref(ChiledHealth_Pannel),      std::cref(Infertility_Pannel),
            std::cref(Exercises_Pannel),         std::cref(PregnancyDiet_Pannel),
            std::cref(PregnancyPlanning_Pannel), std::cref(TenTipsForWomen_pANNEL),
            std::cref(SignsSymptoms_pannel)};
  }

  void open_category(const Category& c) {
    steps::open_category(HomeMenu_Pannel, Categories_Pannel, title_group(), c.title_place,
                         WeekActivePannel, panel_group(), c.panel_place);
  }
};

}  // namespace hub
