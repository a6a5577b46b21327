// A rehearsal of taps on the live engine: the real handlers and frame hooks run, so that the
// controllers decide what a tap shows and hides, but the reader sees nothing of it. It takes the
// screen (every node's own state and the set texts) and what each controller it runs keeps of
// its own, and puts a bundle of effects of its own in place of the engine's: a log that takes
// nothing, a bridge that asks for no ad, a copy of the reader's details that the store never
// sees, today's date held fixed, links that open nowhere, no way by taps, and a quit that is
// only noted. At its end all of them are given back as they were.
//
// A controller that says how it comes back (Controller::rehearsal_give_back) runs as itself. One
// that does not is stood in for by an understudy (Engine::understudy): a controller of its class,
// bound as it is, with members of its own, which the rehearsal drops at its end, so that the
// controller itself is never touched. Its members are those of a fresh start, not the ones the
// controller holds now, so that what its taps do is only a likeness of theirs. A class that
// registers itself in a slot is left out instead (its buttons are not tapped and its frame hook
// does not run): its understudy would take the slot.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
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
  // Whether `button`'s controller is an understudy.
  bool stood_in(NodeHandle button) const;
  // The frame hooks of the started controllers it runs, as a frame without keys runs them.
  void frame_hooks();
  // Whether a handler asked to quit since the rehearsal began or the last call.
  bool take_quit();
  // Whether a handler, since the rehearsal began or the last call, changed what the reader keeps
  // (her details, what her tools keep) or opened a link: what a reader taps such a button for is
  // what it does, not where it leads. The copy of her details is put back as it was.
  bool take_lasting();

 private:
  class Silent final : public LogSink {
   public:
    void info(std::string_view) override {}
    void error(std::string_view, std::string_view, std::string_view) override {}
  };
  class CountedLinks final : public Links {
   public:
    void open(std::string_view) override { ++opened; }
    std::size_t opened = 0;
  };

  Engine& engine_;
  Silent silent_;
  NoAdBridge no_ads_;
  CountedLinks nowhere_;
  FixedClock today_;
  // The reader's details and tools as the rehearsal began, and its copy of them.
  const std::optional<Details> details_;
  const ReaderTools tools_;
  MemoryStore scratch_;
  std::uint64_t scratch_revision_ = 0;
  std::size_t links_opened_ = 0;
  Scene::State screen_;
  std::vector<Controller::GiveBack> give_back_;
  // Each controller stood in for, and its understudy.
  std::vector<std::pair<std::shared_ptr<Controller>, Controller*>> stood_in_;
  std::unordered_set<const Controller*> runs_;
  std::unordered_set<const Controller*> understudies_;
  Effects effects_;
};

}  // namespace scene
