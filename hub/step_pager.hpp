// The three-step pager Fwd_Back_Button: three panels shown one at a time, moved through by two
// forward and two backward handlers, and a button node shown on the third step only.
#pragma once

#include <cstddef>

#include "scene/controller.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

class Fwd_Back_Button final : public scene::Controller {
 public:
  scene::NodeRef PannelOne;
  scene::NodeRef PannelTwo;
  scene::NodeRef PannelThree;
  scene::NodeRef btn;

  void start() override;
  std::optional<GiveBack> rehearsal_give_back() override { return keeps_nothing(); }
  void NextButtonOne();
  void NextButtonTwo();
  void BackButtonOne();
  void BackButtonTwo();

  static void describe(scene::ClassTable<Fwd_Back_Button>& t);

 private:
  // `step` counts from 1.
  void show_step(std::size_t step) const;
};
