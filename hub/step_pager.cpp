/*
 * The start and each handler name a fixed target step and leave the rest to show_step(), which
 * sets the panels and the button together. No current step is stored, so a handler does not depend
 * on what is showing.
 */
#include "hub/step_pager.hpp"

#include "steps/groups.hpp"

void Fwd_Back_Button::start() { show_step(1); }

void Fwd_Back_Button::NextButtonOne() { show_step(2); }

void Fwd_Back_Button::NextButtonTwo() { show_step(3); }

void Fwd_Back_Button::BackButtonOne() { show_step(1); }

void Fwd_Back_Button::BackButtonTwo() { show_step(2); }

void Fwd_Back_Button::show_step(std::size_t step) const {
  const steps::Group<3> panels{PannelOne, PannelTwo, PannelThree};
  // Turns the step into an index from 0: step 3 gives 2, PannelThree. A step of 0 would wrap round
  // to the largest std::size_t.
  steps::radio_show(panels, step - 1);
  btn.set_shown(step == 3);
}

void Fwd_Back_Button::describe(scene::ClassTable<Fwd_Back_Button>& t) {
  t.field("PannelOne", &Fwd_Back_Button::PannelOne);
  t.field("PannelTwo", &Fwd_Back_Button::PannelTwo);
  t.field("PannelThree", &Fwd_Back_Button::PannelThree);
  t.field("btn", &Fwd_Back_Button::btn);
  t.handler("NextButtonOne", &Fwd_Back_Button::NextButtonOne);
  t.handler("NextButtonTwo", &Fwd_Back_Button::NextButtonTwo);
  t.handler("BackButtonOne", &Fwd_Back_Button::BackButtonOne);
  t.handler("BackButtonTwo", &Fwd_Back_Button::BackButtonTwo);
}

namespace {

const scene::Registration<Fwd_Back_Button> registration{"Fwd_Back_Button"};

}  // namespace
