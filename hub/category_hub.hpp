// What `GameManager` and `GameManager1` share: the table of the 13 categories, the title and
// panel groups that their radio shows walk, and the bindings that both classes declare alike.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "hub/category_screen.hpp"
#include "scene/groups.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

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

template <class Hub>
scene::Group<13> title_group(const Hub& h) {
  return {std::cref(h.WeekByWeekText),      std::cref(h.ParentalCareText),
          std::cref(h.ChildBirthText),      std::cref(h.BirthControlText),
          std::cref(h.NewBornText),         std::cref(h.BabyDevelopmentText),
          std::cref(h.ChildHealth),         std::cref(h.PregnancyPlanningText),
          std::cref(h.TenTipsForWomenText), std::cref(h.SignsSymptomsText),
          std::cref(h.PregnancyDietText),   std::cref(h.ExercisesText),
          std::cref(h.InfertilityText)};
}

template <class Hub>
scene::Group<13> panel_group(const Hub& h) {
  return {std::cref(h.WeekByWeek_Pannel),        std::cref(h.PrentalCrare_Pannel),
          std::cref(h.ChildBirth_Pannel),        std::cref(h.BirthControle_Pannel),
          std::cref(h.NewBabyBorn_Pannel),       std::cref(h.BabyDevelopment_Pannel),
          std::cref(h.ChiledHealth_Pannel),      std::cref(h.Infertility_Pannel),
          std::cref(h.Exercises_Pannel),         std::cref(h.PregnancyDiet_Pannel),
          std::cref(h.PregnancyPlanning_Pannel), std::cref(h.TenTipsForWomen_pANNEL),
          std::cref(h.SignsSymptoms_pannel)};
}

// The fields declared before the level page (and, in GameManager1, the home-menu pair).
template <class Hub>
void describe_screen_and_panel_fields(scene::ClassTable<Hub>& t) {
  t.field("HomeMenu_Pannel", &Hub::HomeMenu_Pannel);
  t.field("Categories_Pannel", &Hub::Categories_Pannel);
  t.field("PregnancyPlanning_Pannel", &Hub::PregnancyPlanning_Pannel);
  t.field("TenTipsForWomen_pANNEL", &Hub::TenTipsForWomen_pANNEL);
  t.field("SignsSymptoms_pannel", &Hub::SignsSymptoms_pannel);
  t.field("WeekByWeek_Pannel", &Hub::WeekByWeek_Pannel);
  t.field("PregnancyDiet_Pannel", &Hub::PregnancyDiet_Pannel);
  t.field("PrentalCrare_Pannel", &Hub::PrentalCrare_Pannel);
  t.field("Exercises_Pannel", &Hub::Exercises_Pannel);
  t.field("ChildBirth_Pannel", &Hub::ChildBirth_Pannel);
  t.field("BirthControle_Pannel", &Hub::BirthControle_Pannel);
  t.field("NewBabyBorn_Pannel", &Hub::NewBabyBorn_Pannel);
  t.field("BabyDevelopment_Pannel", &Hub::BabyDevelopment_Pannel);
  t.field("ChiledHealth_Pannel", &Hub::ChiledHealth_Pannel);
  t.field("Infertility_Pannel", &Hub::Infertility_Pannel);
}

// The fields declared after the level page.
template <class Hub>
void describe_title_and_prompt_fields(scene::ClassTable<Hub>& t) {
  t.field("WeekByWeekText", &Hub::WeekByWeekText);
  t.field("ParentalCareText", &Hub::ParentalCareText);
  t.field("ChildBirthText", &Hub::ChildBirthText);
  t.field("BirthControlText", &Hub::BirthControlText);
  t.field("NewBornText", &Hub::NewBornText);
  t.field("BabyDevelopmentText", &Hub::BabyDevelopmentText);
  t.field("ChildHealth", &Hub::ChildHealth);
  t.field("InfertilityText", &Hub::InfertilityText);
  t.field("ExercisesText", &Hub::ExercisesText);
  t.field("PregnancyDietText", &Hub::PregnancyDietText);
  t.field("SignsSymptomsText", &Hub::SignsSymptomsText);
  t.field("TenTipsForWomenText", &Hub::TenTipsForWomenText);
  t.field("PregnancyPlanningText", &Hub::PregnancyPlanningText);
  t.field("quitPanel", &Hub::quitPanel);
}

// The handlers both hubs have, the 13 category handlers among them. `level_page` is the hub's
// private active level page.
template <class Hub>
void describe_shared_handlers(scene::ClassTable<Hub>& t, scene::NodeRef Hub::*level_page) {
  t.handler("YesBtnCLicked", &Hub::YesBtnCLicked);
  t.handler("NoBtnClicked", &Hub::NoBtnClicked);
  t.handler("WeekByWeekBack_Buttn", &Hub::WeekByWeekBack_Buttn);
  for (const Category& c : categories) {
    t.handler(std::string(c.handler), [&c, level_page](Hub& h) {
      open_category(h.HomeMenu_Pannel, h.Categories_Pannel, title_group(h), c.title_place,
                    h.*level_page, panel_group(h), c.panel_place);
    });
  }
  t.handler("BackToHome_Button", &Hub::BackToHome_Button);
  t.handler("MenuButtonONE", &Hub::MenuButtonONE);
  t.handler("MenuButtonTWO", &Hub::MenuButtonTWO);
  t.handler("AppExitButton", &Hub::AppExitButton);
}

}  // namespace hub
