#include "scene/rehearsal.hpp"

namespace scene {

Rehearsal::Rehearsal(Engine& engine)
    : engine_(engine),
      today_(engine.clock().today()),
      scratch_(engine.store().details(), engine.store().notice(), engine.store().trouble(),
               engine.store().tools()),
      screen_(engine.scene().state()) {
  for (const auto& c : engine_.controllers()) {
    std::optional<Controller::GiveBack> back = c->rehearsal_give_back();
    if (!back) continue;
    give_back_.push_back(std::move(*back));
    runs_.insert(c.get());
  }
  effects_ = engine_.exchange_effects(
      {.log = &silent_, .clock = &today_, .store = &scratch_, .links = &nowhere_, .ads = &no_ads_});
}

Rehearsal::~Rehearsal() {
  engine_.scene().restore(screen_);
  for (const Controller::GiveBack& back : give_back_) back();
  engine_.exchange_effects(effects_);
}

bool Rehearsal::may_tap(NodeHandle button) const {
  return runs_.contains(engine_.target_of(button));
}

void Rehearsal::frame_hooks() {
  engine_.run_frame_hooks([this](const Controller& c) { return runs_.contains(&c); });
}

bool Rehearsal::take_quit() {
  const bool asked = engine_.quit_asked();
  engine_.cancel_quit();
  return asked;
}

}  // namespace scene
