// The category hub of the guide: the home menu, the categories screen with its 13 categories,
// the quit prompt, and the home return, which also closes the registered `SideMenuPannel` and
// asks for an interstitial.
#pragma once

#include "scene/controller.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

class GameManager : public scene::Controller {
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

  void start() override;
  void frame() override;
  void YesBtnCLicked();
  void NoBtnClicked();
  void WeekByWeekBack_Buttn();
  // The 13 category handlers are registered from hub::categories.
  void BackToHome_Button();
  void MenuButtonONE() {}
  void MenuButtonTWO() {}
  void AppExitButton();

  static void describe(scene::ClassTable<GameManager>& t);
};
