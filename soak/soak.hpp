// The random-event soak: a seeded sequence of button clicks, handler calls, frames, back keys,
// shows, hides, destroys, scene changes and ad-bridge answers over a World, with what the
// controllers and the engine guarantee checked after every event, and the live heap sampled at
// like moments to show that memory stays flat.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "soak/oracle.hpp"
#include "soak/world.hpp"

namespace soak {

struct Figures {
  std::uint64_t events = 0;
  std::uint64_t failures = 0;  // operations that ended with an error line
  std::uint64_t frames = 0;
  std::uint64_t operations = 0;  // hooks and handlers run
  std::uint64_t scene_changes = 0;
  std::uint64_t destroys = 0;
  std::uint64_t relaunches = 0;  // the application quit and was started again
  // Live heap bytes right after each scene change at a sample point.
  std::vector<std::size_t> heap_samples;
};

class Soak {
 public:
  // A heap sample is taken every `sample_every` events.
  Soak(std::uint64_t seed, std::uint64_t sample_every);
  ~Soak();

  // Runs `events` events. At the first broken guarantee it prints the seed, the event's index,
  // the event and what broke on `out`, and returns false.
  bool run(std::uint64_t events, std::ostream& out);
  const Figures& figures() const { return figures_; }

 private:
  struct Event;
  struct Tracked {
    bool started = false;
    std::optional<scene::NodeHandle> level_page;
  };

  Event next_event();
  // What broke, or nothing.
  std::optional<std::string> apply(const Event& e);
  std::optional<std::string> frame(bool back_key);
  std::optional<std::string> change_scene();
  std::optional<std::string> destroy(scene::NodeHandle node);
  std::optional<std::string> compare(const Prediction& p,
                                     const std::vector<std::pair<scene::NodeHandle, bool>>& before);
  std::optional<std::string> check_tag_lookup();
  void relaunch();
  // Brings `tracked_` in line with the engine's controllers.
  void sync();
  // A prediction of no lines and no changes, from the state now and `registrations`.
  Prediction unchanged(const Registrations& registrations) const;
  std::optional<scene::NodeHandle> first_shown_with_tag(std::string_view tag);
  std::optional<scene::NodeHandle> level_page(const scene::Controller& c);

  std::uint64_t seed_;
  std::uint64_t sample_every_;
  std::mt19937_64 random_;
  std::unique_ptr<World> world_;
  std::map<const scene::Controller*, Tracked> tracked_;
  bool quit_pending_ = false;
  Figures figures_;
};

}  // namespace soak
