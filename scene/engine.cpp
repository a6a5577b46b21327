/*
 * Runs start hooks, frame hooks, clicks and direct calls through guarded, which turns a Failure
 * into a log entry. controllers_ shares ownership of the controllers, while by_id_ and buttons_
 * only refer to them, so drop_dead must follow each removal of nodes. Keys and quit requests wait
 * for a frame boundary.
 */
#include "scene/engine.hpp"

#include <algorithm>
#include <cassert>

namespace scene {

Controller& Engine::add_controller(const ClassInfo& cls, std::string id, NodeHandle node) {
  assert(scene_.alive(node));
  std::shared_ptr<Controller> controller = cls.create();
  controller->engine_ = this;
  controller->class_ = &cls;
  controller->id_ = std::move(id);
  controller->node_ = NodeRef(scene_, node);
  controllers_.push_back(controller);
  // emplace keeps the earlier controller when an id repeats. The key is a view into the
  // controller's own id_, which must not change while it is listed.
  by_id_.emplace(controller->id_, controller.get());
  return *controller;
}

void Engine::bind_click(NodeHandle button, Controller& target, const HandlerInfo& handler) {
  // The class name is copied so that a click can still be logged under it once the target is gone.
  buttons_[button.index] =
      Button{button, target.weak_from_this(), std::string(target.class_name()), &handler};
}

bool Engine::is_button(NodeHandle node) const {
  auto it = buttons_.find(node.index);
  return it != buttons_.end() && it->second.node == node && scene_.alive(node);
}

bool Engine::rehearsable(NodeHandle button) const {
  if (!is_button(button)) return false;
  std::shared_ptr<Controller> target = buttons_.at(button.index).target.lock();
  return target && target->rehearsable();
}

Controller* Engine::find_controller(std::string_view id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

void Engine::run_frame() {
  if (exit_code_) return;
  // A key pressed while hooks run lands in keys_next_ and so waits for the following frame.
  keys_down_ = std::move(keys_next_);
  keys_next_.clear();
  // Hooks cannot add or remove controllers, but a copy keeps each one alive through its hook.
  const auto running = controllers_;
  for (const auto& c : running) {
    if (c->started_) continue;
    // Set before the hook runs, so a start that fails is not tried again, though its frame hook
    // still runs.
    c->started_ = true;
    guarded(c->class_name(), "start", [&] { c->start(); });
  }
  for (const auto& c : running) guarded(c->class_name(), "frame", [&] { c->frame(); });
  keys_down_.clear();
  // Tested after all the hooks, so a cancel_quit in this same frame still counts.
  if (quit_pending_) exit_code_ = 0;
}

void Engine::click(NodeHandle button) {
  assert(is_button(button));
  const Button& b = buttons_.at(button.index);
  std::shared_ptr<Controller> target = b.target.lock();
  guarded(b.class_name, b.handler->name, [&] {
    if (!target) {
      throw Failure::null_reference("the controller of button " + scene_.id(button), true);
    }
    b.handler->call(*target);
  });
}

void Engine::call(Controller& target, const HandlerInfo& handler) {
  // Keeps the target alive until the handler returns, even if the handler destroys its node.
  std::shared_ptr<Controller> alive = target.shared_from_this();
  guarded(target.class_name(), handler.name, [&] { handler.call(target); });
}

void Engine::destroy(NodeHandle node) {
  scene_.destroy(node);
  drop_dead();
}

void Engine::change_scene() {
  scene_.clear_for_scene_change();
  drop_dead();
}

NodeRef Engine::find_shown_with_tag(std::string_view tag) {
  std::optional<NodeHandle> found = scene_.find_shown_with_tag(tag);
  return found ? NodeRef(scene_, *found) : NodeRef();
}

void Engine::keep_across_scenes(const NodeRef& node) {
  std::optional<NodeHandle> handle = node.handle();
  if (!handle) throw Failure::null_reference(node.name(), true);
  scene_.keep_across_scenes(*handle);
}

void Engine::set_text(const NodeRef& ref, std::string text) {
  scene_.set_text(ref.require(), std::move(text));
}

void Engine::clear_text(const NodeRef& ref) { scene_.clear_text(ref.require()); }

template <class Operation>
void Engine::guarded(std::string_view class_name, std::string_view operation, Operation&& run) {
  // Only Failure is caught; any other exception passes on to the caller.
  try {
    run();
  } catch (const Failure& failure) {
    log_->error(class_name, operation, failure.what());
  }
}

void Engine::drop_dead() {
  if (std::erase_if(controllers_, [](const auto& c) { return !c->node_.live(); }) > 0) {
    // Rebuilt in list order, so the next controller with a repeated id takes over from a removed
    // one, and no key views a freed id.
    by_id_.clear();
    for (const auto& c : controllers_) by_id_.emplace(c->id_, c.get());
  }
  std::erase_if(buttons_, [this](const auto& entry) { return !scene_.alive(entry.second.node); });
}

}  // namespace scene
