// A rehearsal of taps on the live engine: the real handlers and frame hooks run, so that the
// controllers decide what a tap shows and hides, but the reader sees nothing of it. While one
// lasts the log takes nothing, the ad bridge does nothing, the reader's details are a copy that
// the store never sees, and quitting is only noted; at its end
// every node's own state and a pending quit are as they were, and the frame hooks run once more
// so that what they track (the active level page) is found again in the state put back.
#pragma once

#include <utility>
#include <vector>

#include "scene/ad_bridge.hpp"
#include "scene/details_store.hpp"
#include "scene/engine.hpp"
#include "scene/log.hpp"

namespace scene {

class Rehearsal {
 public:
  explicit Rehearsal(Engine& engine);
  ~Rehearsal();
  Rehearsal(const Rehearsal&) = delete;
  Rehearsal& operator=(const Rehearsal&) = delete;

  // The frame hooks of every started controller, as a frame without keys runs them; no start
  // hook runs and no quit takes effect.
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
  LogSink* log_;
  AdBridgeSilence ads_;
  DetailsStore& store_;
  MemoryStore scratch_;
  bool quit_pending_;
  std::vector<std::pair<NodeHandle, bool>> own_states_;
};

}  // namespace scene
