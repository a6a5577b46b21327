/*
 * Swaps the engine's log, store and quit flag once the initialisers have saved the originals, and
 * puts them back in the destructor.
 */
#include "scene/rehearsal.hpp"

#include "scene/failure.hpp"

namespace scene {

Rehearsal::Rehearsal(Engine& engine)
    : engine_(engine),
      log_(engine.log_),
      store_(engine.store()),
      scratch_(engine.store().details(), engine.store().notice()),
      quit_pending_(engine.quit_pending_) {
  engine_.log_ = &silent_;
  engine_.set_store(scratch_);
  engine_.quit_pending_ = false;
  own_states_.reserve(engine_.scene_.size());
  engine_.scene_.visit(
      [&](NodeHandle node) { own_states_.emplace_back(node, engine_.scene_.shown(node)); });
}

Rehearsal::~Rehearsal() {
  // The hooks must run on the restored states and store but with the log still silent; the quit
  // flag follows them, so a quit they ask for is dropped.
  Scene& scene = engine_.scene_;
  for (const auto& [node, shown] : own_states_) {
    if (scene.alive(node) && scene.shown(node) != shown) scene.set_shown(node, shown);
  }
  engine_.set_store(store_);
  frame_hooks();
  engine_.quit_pending_ = quit_pending_;
  engine_.log_ = log_;
}

void Rehearsal::frame_hooks() {
  // A copy, so a hook that changes the engine's list does not disturb the loop.
  const auto running = engine_.controllers_;
  for (const auto& c : running) {
    if (!c->started_) continue;
    try {
      c->frame();
    } catch (const Failure&) {
      // The engine would log it and go on; a rehearsal's log is silent.
    }
  }
}

bool Rehearsal::take_quit() { return std::exchange(engine_.quit_pending_, false); }

}  // namespace scene
