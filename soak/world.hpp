// The soak's application: an engine whose log and ad bridge write every line to one list, and a
// scene holding one controller of every class, built anew on each scene change in a random
// shape, with some references left unset. It remembers what the checks need: every node it
// created, in creation order, with its parent and tag, and the buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "scene/engine.hpp"

namespace soak {

inline constexpr std::string_view level_page_tag = "LevelPannels";
inline constexpr std::string_view other_page_tag = "OtherPages";

struct CreatedNode {
  scene::NodeHandle handle;
  std::optional<scene::NodeHandle> parent;
  std::string tag;
};

struct Button {
  scene::NodeHandle node;
  std::string controller;
  std::string handler;
};

// What the script of a headless run would tell the bridge.
struct AdScript {
  bool ready = false;
  std::set<std::string, std::less<>> failing;
};

class World {
 public:
  explicit World(std::mt19937_64& random);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  scene::Engine& engine() { return engine_; }
  // Adds the scene's nodes and controllers; after a scene change, those of the ad manager only
  // when its node did not survive.
  void build();

  // By the parents recorded at creation.
  bool below(scene::NodeHandle n, scene::NodeHandle root) const;

  std::vector<CreatedNode> nodes;
  std::vector<Button> buttons;
  // "info: TEXT", "error: CLASS.OPERATION: MESSAGE" and "ads: ..." lines, in order.
  std::vector<std::string> lines;
  AdScript ads;

 private:
  class Log;

  std::mt19937_64& random_;
  std::unordered_map<scene::NodeHandle, std::optional<scene::NodeHandle>> parents_;
  std::unique_ptr<scene::LogSink> log_;
  scene::Engine engine_;
};

}  // namespace soak
