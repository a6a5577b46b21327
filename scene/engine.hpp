// The engine: it owns the live scene and its controllers, runs frames, delivers clicks and
// handler calls between frames, holds keys down for one frame, writes the log, and quits.
// A failure raised inside a hook or handler ends that operation only: the engine logs it and
// goes on with the next event.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scene/clock.hpp"
#include "scene/controller.hpp"
#include "scene/details_store.hpp"
#include "scene/log.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"
#include "scene/scene.hpp"

namespace scene {

class Engine {
 public:
  // The device back key, delivered as Escape.
  static constexpr int back_key = 27;

  explicit Engine(LogSink& log) : log_(&log) {}
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& scene() { return scene_; }
  const Scene& scene() const { return scene_; }

  // Creates a controller of `cls` attached to `node`; it starts in the next frame. Controllers
  // start and run in the order they were added.
  Controller& add_controller(const ClassInfo& cls, std::string id, NodeHandle node);
  // Makes `button` a button whose click runs `handler` of `target`.
  void bind_click(NodeHandle button, Controller& target, const HandlerInfo& handler);
  bool is_button(NodeHandle node) const;
  // Whether a rehearsal may tap the button: its controller is there and rehearsable.
  bool rehearsable(NodeHandle button) const;
  Controller* find_controller(std::string_view id) const;
  const std::vector<std::shared_ptr<Controller>>& controllers() const { return controllers_; }

  // Makes `code` go down during the next frame only.
  void press_key(int code) { keys_next_.insert(code); }
  // Start hooks of the controllers not yet started, then every frame hook, in declaration order;
  // a pending quit takes effect at the end.
  void run_frame();
  // Runs the handler bound to `button`, which must be a button.
  void click(NodeHandle button);
  void call(Controller& target, const HandlerInfo& handler);
  // Removes `node`, its subtree and the controllers attached to them.
  void destroy(NodeHandle node);
  // Destroys every node not kept across scene changes, with its controllers; the caller then
  // builds the next scene.
  void change_scene();
  // Set once the application has quit.
  std::optional<int> exit_code() const { return exit_code_; }

  // Services for controllers.
  bool key_down(int code) const { return keys_down_.contains(code); }
  // The shown node that carries `tag` (the first created, when several do), or an unset
  // reference.
  NodeRef find_shown_with_tag(std::string_view tag);
  void log_info(std::string_view text) { log_->info(text); }
  // Quits with exit code 0 at the end of the next frame, unless cancelled before then.
  void quit() { quit_pending_ = true; }
  void cancel_quit() { quit_pending_ = false; }
  void keep_across_scenes(const NodeRef& node);
  // Sets (or clears) the text that the node of `ref` shows in place of its look's.
  void set_text(const NodeRef& ref, std::string text);
  void clear_text(const NodeRef& ref);
  const Clock& clock() const { return *clock_; }
  DetailsStore& store() const { return *store_; }

  // The front end's clock and store, which must outlive the engine; until they are given, the
  // device's local date and a store that keeps details for the run only.
  void set_clock(const Clock& clock) { clock_ = &clock; }
  void set_store(DetailsStore& store) { store_ = &store; }

 private:
  friend class Rehearsal;

  struct Button {
    NodeHandle node;
    std::weak_ptr<Controller> target;
    std::string class_name;
    const HandlerInfo* handler;
  };

  template <class Operation>
  void guarded(std::string_view class_name, std::string_view operation, Operation&& run);
  void drop_dead();

  // A pointer, so that a rehearsal can silence it for its length.
  LogSink* log_;
  Scene scene_;
  std::vector<std::shared_ptr<Controller>> controllers_;
  // The first live controller of each id, so that binding a scene's clicks is linear.
  std::unordered_map<std::string_view, Controller*> by_id_;
  std::unordered_map<std::uint32_t, Button> buttons_;
  std::set<int> keys_next_;
  std::set<int> keys_down_;
  bool quit_pending_ = false;
  std::optional<int> exit_code_;
  LocalClock local_clock_;
  MemoryStore run_store_;
  const Clock* clock_ = &local_clock_;
  DetailsStore* store_ = &run_store_;
};

}  // namespace scene
