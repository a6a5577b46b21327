// A rehearsal of taps on the live engine: the real handlers and frame hooks run, so that the
// controllers decide what a tap shows and hides, but the reader sees nothing of it. It takes the
// screen (every node's own state and the set texts) and what each controller it runs keeps of
// its own, and puts a bundle of effects of its own in place of the engine's: a log that takes
// nothing, a bridge that asks for no ad, a copy of the reader's details that the store never
// sees, today's date held fixed, links that open nowhere, no way by taps, and a quit that is
// only noted. At its end all of them are given back as they were.
//
// Only the controllers that say how they come back are run (Controller::rehearsal_give_back):
// the buttons of the others are not tapped and their frame hooks do not run.
#pragma once

#include <unordered_set>
#include <vector>

#include "scene/ad_bridge.hpp"
#include "scene/details_store.hpp"
#include "scene/effects.hpp"
#include "scene/engine.hpp"
#include "scene/log.hpp"

namespace scene {

class Rehearsal {
 public:
  explicit Rehearsal(Engine& engine);
  ~Rehearsal();
  Rehearsal(const Rehearsal&) = delete;
  Rehearsal& operator=(const Rehearsal&) = delete;

  // Whether the rehearsal may tap `button`: a button whose controller it runs.
  bool may_tap(NodeHandle button) const;
  // The frame hooks of the started controllers it runs, as a frame without keys runs them.
  void frame_hooks();
  // Whether a handler asked to quit since the rehearsal began or the last call.
  bool take_quit();

 private:
  class Silent final : public LogSink {
   public:
    void info(std::string_view) override {}
    void error(std::string_view, std::string_view, std::string_view) override {}
  };

  Engine& engine_;
  Silent silent_;
  NoAdBridge no_ads_;
  NoLinks nowhere_;
  FixedClock today_;
  MemoryStore scratch_;
  Scene::State screen_;
  std::vector<Controller::GiveBack> give_back_;
  std::unordered_set<const Controller*> runs_;
  Effects effects_;
};

}  // namespace scene
