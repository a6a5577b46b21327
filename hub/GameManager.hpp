// The category hub of the guide: the home menu, the categories screen with its 13 categories,
// the quit prompt, and the home return, which also closes the registered `SideMenuPannel` and
// asks for an interstitial.
#pragma once

#include "hub/category_hub.hpp"
#include "scene/registry.hpp"

class GameManager : public hub::CategoryHub<GameManager> {
 public:
  void BackToHome_Button();

  static void describe(scene::ClassTable<GameManager>& t);
};
