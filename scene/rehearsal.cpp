/*
 * Swaps the engine's effects and some of its controllers for the length of this object's life, and
 * swaps them back in the destructor. The constructor sorts controllers into those that run as
 * themselves, those that get an understudy and those left out; runs_ holds the first two, and
 * decides which buttons and frame hooks may run. The take_ methods report what happened since the
 * last call and reset it.
 */
#include "scene/rehearsal.hpp"

namespace scene {

Rehearsal::Rehearsal(Engine& engine)
    : engine_(engine),
      today_(engine.clock().today()),
      details_(engine.store().details()),
      tools_(engine.store().tools()),
      scratch_(details_, engine.store().notice(), engine.store().trouble(), tools_),
      screen_(engine.scene().state()) {
  effects_ = engine_.exchange_effects(
      {.log = &silent_, .clock = &today_, .store = &scratch_, .links = &nowhere_, .ads = &no_ads_});
  std::vector<Controller*> stood_for;
  for (const auto& c : engine_.controllers()) {
    std::optional<Controller::GiveBack> back = c->rehearsal_give_back();
    if (back) {
      // Taken before any understudy starts, so that it holds the state from before the rehearsal.
      give_back_.push_back(std::move(*back));
      runs_.insert(c.get());
    } else if (c->class_info().registers_slots.empty()) {
      // Only noted here: swapping now would change the engine's controllers while the loop walks
      // them.
      stood_for.push_back(c.get());
    }
  }
  // Their start hooks run on the screen as it is, which is then given back.
  std::vector<std::shared_ptr<Controller>> understudies;
  for (Controller* c : stood_for) understudies.push_back(engine_.understudy(*c));
  engine_.scene().restore(screen_);
  for (std::size_t i = 0; i < stood_for.size(); ++i) {
    Controller* understudy = understudies[i].get();
    // The original stays owned by stood_in_ until the destructor hands it back.
    stood_in_.emplace_back(engine_.exchange_controller(*stood_for[i], std::move(understudies[i])),
                           understudy);
    runs_.insert(understudy);
    understudies_.insert(understudy);
  }
  scratch_revision_ = scratch_.revision();
}

Rehearsal::~Rehearsal() {
  for (auto& [original, understudy] : stood_in_) {
    engine_.exchange_controller(*understudy, std::move(original));
  }
  // The engine's own effects return last, so that the steps before still meet the rehearsal's.
  engine_.scene().restore(screen_);
  for (const Controller::GiveBack& back : give_back_) back();
  engine_.exchange_effects(effects_);
}

bool Rehearsal::may_tap(NodeHandle button) const {
  return runs_.contains(engine_.target_of(button));
}

bool Rehearsal::stood_in(NodeHandle button) const {
  return understudies_.contains(engine_.target_of(button));
}

void Rehearsal::frame_hooks() {
  engine_.run_frame_hooks([this](const Controller& c) { return runs_.contains(&c); });
}

bool Rehearsal::take_quit() {
  const bool asked = engine_.quit_asked();
  engine_.cancel_quit();
  return asked;
}

bool Rehearsal::take_lasting() {
  const bool lasting = scratch_.revision() != scratch_revision_ || nowhere_.opened != links_opened_;
  links_opened_ = nowhere_.opened;
  if (scratch_.details() != details_) {
    if (details_) {
      scratch_.save(*details_);
    } else {
      scratch_.drop_details();
    }
  }
  if (scratch_.tools() != tools_) scratch_.save_tools(tools_);
  // Read after the copy is put back, or that saving could count as a lasting change at the next
  // call.
  scratch_revision_ = scratch_.revision();
  return lasting;
}

}  // namespace scene
