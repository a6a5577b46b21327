/*
 * Runs the controllers of a scene: a frame takes in the pressed keys, starts controllers not yet
 * started, runs the frame hooks and then looks at a pending quit, while a click or call runs a
 * single handler. Each hook and handler goes through guarded(), which turns an exception into a
 * log entry. controllers_ owns the controllers; by_id_ holds plain pointers to them and buttons_
 * weak ones. Removing nodes therefore ends in drop_dead(), which brings the three back in line
 * with the scene.
 */
#include "scene/engine.hpp"

#include <algorithm>
#include <cassert>
#include <exception>
#include <utility>

namespace scene {

// These defaults are members of the engine itself, so effects_ points into this object.
Engine::Engine(LogSink& log) {
  effects_.log = &log;
  effects_.clock = &local_clock_;
  effects_.store = &run_store_;
  effects_.links = &no_links_;
}

Controller& Engine::add_controller(const ClassInfo& cls, std::string id, NodeHandle node) {
  assert(scene_.alive(node));
  std::shared_ptr<Controller> controller = cls.create();
  controller->engine_ = this;
  controller->class_ = &cls;
  controller->id_ = std::move(id);
  controller->node_ = NodeRef(scene_, node);
  controllers_.push_back(controller);
  // The key is a view of the controller's own id_, and emplace leaves an earlier controller with
  // the same id in place.
  by_id_.emplace(controller->id_, controller.get());
  return *controller;
}

void Engine::bind_click(NodeHandle button, Controller& target, const HandlerInfo& handler) {
  // The class name is copied so that click() can still name it in the log once the controller is
  // gone.
  buttons_[button.index] =
      Button{button, target.weak_from_this(), std::string(target.class_name()), &handler};
}

void Engine::bind_click_like(NodeHandle button, NodeHandle like) {
  assert(is_button(like));
  Button copy = buttons_.at(like.index);
  // is_button() compares the stored handle with the one asked about, so the copy must carry its
  // own node.
  copy.node = button;
  buttons_[button.index] = std::move(copy);
}

bool Engine::is_button(NodeHandle node) const {
  auto it = buttons_.find(node.index);
  return it != buttons_.end() && it->second.node == node && scene_.alive(node);
}

Controller* Engine::target_of(NodeHandle button) const {
  if (!is_button(button)) return nullptr;
  return buttons_.at(button.index).target.lock().get();
}

Controller* Engine::find_controller(std::string_view id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

std::shared_ptr<Controller> Engine::understudy(Controller& original) {
  const ClassInfo& cls = original.class_info();
  std::shared_ptr<Controller> copy = cls.create();
  copy->engine_ = this;
  copy->class_ = &cls;
  copy->id_ = original.id_;
  copy->node_ = original.node_;
  // Bindings are copied before the start hook below, which may read them. The copy joins neither
  // controllers_ nor by_id_ here.
  for (const FieldInfo& f : cls.fields) f.ref(*copy) = f.ref(original);
  for (const TextInfo& t : cls.texts) t.text(*copy) = t.text(original);
  if (original.started_) {
    // The start hook may ask for another frame; putting the old value back keeps that out of what
    // the last frame asked for.
    const std::optional<std::chrono::milliseconds> asked = frame_asked_;
    copy->started_ = true;
    guarded(copy->class_name(), "start", [&] { copy->start(); });
    frame_asked_ = asked;
  }
  return copy;
}

std::shared_ptr<Controller> Engine::exchange_controller(Controller& present,
                                                        std::shared_ptr<Controller> next) {
  auto at = std::find_if(controllers_.begin(), controllers_.end(),
                         [&](const auto& c) { return c.get() == &present; });
  if (at == controllers_.end()) return nullptr;
  std::shared_ptr<Controller> was = std::exchange(*at, next);
  // A later controller with a duplicate id has no entry to hand over. The entry is replaced whole
  // because its key views the id_ of `present`, which may be released before `next`.
  if (auto id = by_id_.find(present.id_); id != by_id_.end() && id->second == &present) {
    by_id_.erase(id);
    by_id_.emplace(next->id_, next.get());
  }
  for (auto& [index, button] : buttons_) {
    if (button.target.lock().get() == &present) button.target = next;
  }
  return was;
}

void Engine::run_frame() {
  if (exit_code_) return;
  // Taken before any hook runs, so a key pressed by a hook waits for the next frame.
  keys_down_ = std::move(keys_next_);
  keys_next_.clear();
  frame_asked_.reset();
  each_controller([&](Controller& c) {
    if (c.started_) return;
    // Set before the call, so a start hook that throws is not tried again, and the frame hook
    // still runs.
    c.started_ = true;
    guarded(c.class_name(), "start", [&] { c.start(); });
  });
  each_controller([&](Controller& c) { guarded(c.class_name(), "frame", [&] { c.frame(); }); });
  keys_down_.clear();
  // Read after the last hook, so any hook of this frame can still cancel the quit.
  if (effects_.quit) exit_code_ = 0;
}

void Engine::run_frame_hooks(const std::function<bool(const Controller&)>& runs) {
  const std::optional<std::chrono::milliseconds> asked = frame_asked_;
  each_controller([&](Controller& c) {
    if (c.started_ && runs(c)) guarded(c.class_name(), "frame", [&] { c.frame(); });
  });
  frame_asked_ = asked;
}

// The controllers there when the hooks began, in order; one that a hook adds waits for the next
// frame, and one whose node a hook destroys stays in the list, alive, until the hooks are done.
template <class Hook>
void Engine::each_controller(Hook&& hook) {
  // Only the outermost run clears the flag and drops the dead; one nested inside a hook leaves
  // both to it.
  const bool outer = !std::exchange(in_hooks_, true);
  const std::size_t count = controllers_.size();
  // Goes by index because a hook may add a controller and so move the vector's storage.
  for (std::size_t i = 0; i < count; ++i) hook(*controllers_[i]);
  if (!outer) return;
  in_hooks_ = false;
  if (std::exchange(dead_pending_, false)) drop_dead();
}

void Engine::frame_again_within(std::chrono::milliseconds delay) {
  // Asks of 1000, 250 and 500 ms in one frame leave 250.
  if (!frame_asked_ || delay < *frame_asked_) frame_asked_ = delay;
}

void Engine::click(NodeHandle button) {
  assert(is_button(button));
  const Button& b = buttons_.at(button.index);
  // Holds the controller until its handler returns, even if the handler destroys the controller's
  // node.
  std::shared_ptr<Controller> target = b.target.lock();
  guarded(b.class_name, b.handler->name, [&] {
    // Thrown inside guarded(), so a missing controller is logged under the handler's name.
    if (!target) {
      throw Failure::null_reference("the controller of button " + scene_.id(button), true);
    }
    b.handler->call(*target);
  });
}

void Engine::call(Controller& target, const HandlerInfo& handler) {
  std::shared_ptr<Controller> alive = target.shared_from_this();
  guarded(target.class_name(), handler.name, [&] { handler.call(target); });
}

bool Engine::reach_and_tap(const NodeRef& button) {
  const NodeHandle target = button.require();
  // Playing the taps runs handlers and whole frames, so a way is not begun inside another or amid
  // hooks.
  if (!effects_.ways || following_way_ || in_hooks_) return false;
  std::optional<std::vector<std::string>> taps = effects_.ways->taps_to(*this, target);
  if (!taps) return false;
  following_way_ = true;
  const bool arrived = play_taps(*taps);
  following_way_ = false;
  // The taps just played may have hidden or destroyed the button, so it is checked again.
  if (!arrived || !is_button(target) || !scene_.shown_in_hierarchy(target)) return false;
  click(target);
  return true;
}

bool Engine::play_taps(const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    // Each id is looked up only at its turn, in the scene that the previous tap and frame left.
    std::optional<NodeHandle> button = scene_.find(id);
    if (!button || !is_button(*button) || !scene_.shown_in_hierarchy(*button)) return false;
    click(*button);
    run_frame();
  }
  return true;
}

Effects Engine::exchange_effects(Effects effects) {
  stand_in_ad_bridge(effects.ads);
  // The quit flag travels with the bundle: a quit asked for under one is not seen while another is
  // in place.
  return std::exchange(effects_, effects);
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
  try {
    run();
  } catch (const std::exception& failure) {
    effects_.log->error(class_name, operation, failure.what());
  } catch (...) {
    effects_.log->error(class_name, operation, "an exception of unknown type");
  }
}

void Engine::drop_dead() {
  // each_controller() counts on the list not shrinking while it walks it.
  if (in_hooks_) {
    dead_pending_ = true;
    return;
  }
  if (std::erase_if(controllers_, [](const auto& c) { return !c->node_.live(); }) > 0) {
    // Rebuilt in list order, so when the first of two controllers sharing an id goes, the second
    // takes over the id.
    by_id_.clear();
    for (const auto& c : controllers_) by_id_.emplace(c->id_, c.get());
  }
  // A button goes with its own node, not with its controller's.
  std::erase_if(buttons_, [this](const auto& entry) { return !scene_.alive(entry.second.node); });
}

}  // namespace scene
