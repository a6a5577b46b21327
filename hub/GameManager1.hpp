// The category hub with a guide home menu and a diet home menu beside the 13 categories and the
// quit prompt. Its home return leaves the side menus alone and writes a debug line after asking
// for an interstitial.
#pragma once

#include "hub/category_hub.hpp"
#include "scene/registry.hpp"
#include "steps/home_menus.hpp"

class GameManager1 : public hub::CategoryHub<GameManager1>, public steps::HomeMenuSwitch {
 public:
  void BackToHome_Button();

  static void describe(scene::ClassTable<GameManager1>& t);
};
