// Everything a handler or hook reaches outside the scene, each through the engine: the log,
// today's date, the reader's details, links to open, the way to a button by a reader's taps, the
// reader's calendar, the ad bridge and a quit asked for. A front end gives the engine its own; a
// rehearsal puts a bundle of its own in their place for its length and gives the engine's back
// whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/ad_bridge.hpp"
#include "scene/calendar.hpp"
#include "scene/clock.hpp"
#include "scene/details_store.hpp"
#include "scene/log.hpp"
#include "scene/scene.hpp"

namespace scene {

class Engine;

// Opens a link that a tap reached (a `tel:`, `mailto:` or web link); a front end without links
// does nothing.
class Links {
 public:
  virtual ~Links() = default;
  virtual void open(std::string_view link) = 0;
};

class NoLinks final : public Links {
 public:
  void open(std::string_view) override {}
};

// Finds the taps a reader would make, from the screen the engine shows now, to a screen where
// they can tap `button`: the ids of the buttons, in order. None when no taps get there.
class Wayfinder {
 public:
  virtual ~Wayfinder() = default;
  virtual std::optional<std::vector<std::string>> taps_to(Engine& engine, NodeHandle button) = 0;
};

struct Effects {
  LogSink* log = nullptr;
  const Clock* clock = nullptr;
  DetailsStore* store = nullptr;
  Links* links = nullptr;
  // None: a tap that asks for the way to a button does nothing.
  Wayfinder* ways = nullptr;
  // None: the reader's dates cannot be added to a calendar here.
  Calendar* calendar = nullptr;
  // The bridge that ad_bridge() gives while these are the engine's effects; none for the one
  // installed.
  AdBridge* ads = nullptr;
  // Asked for and not yet cancelled; the engine quits at the end of the frame.
  bool quit = false;
};

}  // namespace scene
