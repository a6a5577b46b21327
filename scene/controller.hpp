// The base of every controller: the engine calls its start hook once before its first frame,
// its frame hook once per frame, and its button handlers on clicks. A controller reaches the
// engine's services through it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "scene/node_ref.hpp"

namespace scene {

class Engine;
struct ClassInfo;

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  Controller() = default;
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  virtual ~Controller() = default;

  virtual void start() {}
  virtual void frame() {}

  // Puts a controller's own members back as they were when the call was made.
  using GiveBack = std::function<void()>;
  // A rehearsal (the search for the taps that lead to a page) gives back the scene and the
  // engine's effects itself; what a controller keeps of its own it must give back too. A
  // controller that a rehearsal may run as itself (tap its buttons, run its frame hook) says so
  // here: a call, made now, that puts back what its handlers and hooks change of its members,
  // or keeps_nothing(). By default none: the rehearsal runs an understudy of its class in its
  // stead (scene/rehearsal.hpp), whose taps a route makes at most once, as its last, to open.
  virtual std::optional<GiveBack> rehearsal_give_back() { return std::nullopt; }

  std::string_view class_name() const;
  const std::string& id() const { return id_; }
  const ClassInfo& class_info() const { return *class_; }
  bool started() const { return started_; }

 protected:
  // For a controller whose handlers and hooks change nothing of its own: only the scene and the
  // engine's effects.
  static std::optional<GiveBack> keeps_nothing() {
    return GiveBack([] {});
  }
  Engine& engine() const { return *engine_; }
  // The node this controller is attached to.
  const NodeRef& node() const { return node_; }

 private:
  friend class Engine;

  Engine* engine_ = nullptr;
  const ClassInfo* class_ = nullptr;
  std::string id_;
  NodeRef node_;
  bool started_ = false;
};

}  // namespace scene
