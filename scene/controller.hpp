// The base of every controller: the engine calls its start hook once before its first frame,
// its frame hook once per frame, and its button handlers on clicks. A controller reaches the
// engine's services through it.
#pragma once

#include <memory>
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
  // Whether a rehearsal (the search for the taps that lead to a page) may tap this controller's
  // buttons: not one that keeps what the reader has entered, which a rehearsal cannot give back.
  virtual bool rehearsable() const { return true; }

  std::string_view class_name() const;
  const std::string& id() const { return id_; }
  const ClassInfo& class_info() const { return *class_; }

 protected:
  Engine& engine() const { return *engine_; }
  // The node this controller is attached to.
  const NodeRef& node() const { return node_; }

 private:
  friend class Engine;
  friend class Rehearsal;

  Engine* engine_ = nullptr;
  const ClassInfo* class_ = nullptr;
  std::string id_;
  NodeRef node_;
  bool started_ = false;
};

}  // namespace scene
