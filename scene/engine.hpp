// The engine: it owns the live scene and its controllers, runs frames, delivers clicks and
// handler calls between frames, holds keys down for one frame, and gives the controllers what
// they reach outside the scene through its effects (scene/effects.hpp). A failure or any other
// exception raised inside a hook or handler ends that operation only: the engine logs it and
// goes on with the next event.
#pragma once

#include <chrono>
#include <functional>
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
#include "scene/effects.hpp"
#include "scene/log.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"
#include "scene/scene.hpp"

namespace scene {

class Engine {
 public:
  // The device back key, delivered as Escape.
  static constexpr int back_key = 27;

  explicit Engine(LogSink& log);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& scene() { return scene_; }
  const Scene& scene() const { return scene_; }

  // Creates a controller of `cls` attached to `node`; it starts in the next frame. Controllers
  // start and run in the order they were added.
  Controller& add_controller(const ClassInfo& cls, std::string id, NodeHandle node);
  // Makes `button` a button whose click runs `handler` of `target`.
  void bind_click(NodeHandle button, Controller& target, const HandlerInfo& handler);
  // Makes `button` a button whose click runs what the button `like`'s runs, as a copy of it.
  void bind_click_like(NodeHandle button, NodeHandle like);
  bool is_button(NodeHandle node) const;
  // The controller whose handler the button runs, while it lives.
  Controller* target_of(NodeHandle button) const;
  Controller* find_controller(std::string_view id) const;
  const std::vector<std::shared_ptr<Controller>>& controllers() const { return controllers_; }
  // A new controller of `original`'s class with members of its own, bound as the scene bound it
  // (its node, references and texts) and, if `original` has started, started: its start hook runs
  // now, on the screen shown. An understudy, which exchange_controller() can put in its place.
  std::shared_ptr<Controller> understudy(Controller& original);
  // Puts `next` in the place of `present`: its clicks, its place among the frame hooks and its id
  // go to `next`. Gives `present` back, to be put back the same way; none, and nothing done, when
  // it is no longer among the controllers.
  std::shared_ptr<Controller> exchange_controller(Controller& present,
                                                  std::shared_ptr<Controller> next);

  // Makes `code` go down during the next frame only.
  void press_key(int code) { keys_next_.insert(code); }
  // Start hooks of the controllers not yet started, then every frame hook, in declaration order;
  // a pending quit takes effect at the end.
  void run_frame();
  // The frame hooks of the started controllers that `runs` lets run, as a frame without keys
  // runs them; no start hook runs, no quit takes effect, and another frame they ask for is not
  // asked for, since they ran on no screen a reader sees. A rehearsal's frame.
  void run_frame_hooks(const std::function<bool(const Controller&)>& runs);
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
  void log_info(std::string_view text) { effects_.log->info(text); }
  // Quits with exit code 0 at the end of the next frame, unless cancelled before then.
  void quit() { effects_.quit = true; }
  void cancel_quit() { effects_.quit = false; }
  bool quit_asked() const { return effects_.quit; }
  void open_link(std::string_view link) { effects_.links->open(link); }
  // Takes the reader where they can tap `button` by the taps they would make there, a frame
  // after each, and then taps it: a handler's way to go to a page. False when the effects know
  // no way there, and while the engine already follows one or runs a frame.
  bool reach_and_tap(const NodeRef& button);
  // Taps the buttons of `ids` in turn, a frame after each; false at the first that is not a
  // shown button when its turn comes.
  bool play_taps(const std::vector<std::string>& ids);
  // Asks for another frame within `delay` though nothing happens, as a running time shown on
  // screen needs; asked afresh in each frame, the shortest ask of the frame counting.
  void frame_again_within(std::chrono::milliseconds delay);
  // What the last frame asked for; none when it asked for nothing.
  std::optional<std::chrono::milliseconds> frame_asked_within() const { return frame_asked_; }
  void keep_across_scenes(const NodeRef& node);
  // Sets (or clears) the text that the node of `ref` shows in place of its look's.
  void set_text(const NodeRef& ref, std::string text);
  void clear_text(const NodeRef& ref);
  const Clock& clock() const { return *effects_.clock; }
  DetailsStore& store() const { return *effects_.store; }
  // The reader's calendar, or none where dates cannot be added to one.
  Calendar* calendar() const { return effects_.calendar; }

  // The front end's services, which must outlive the engine; until they are given, the device's
  // local date, a store that keeps details for the run only, links that open nowhere, no way by
  // taps and no calendar.
  void set_clock(const Clock& clock) { effects_.clock = &clock; }
  void set_store(DetailsStore& store) { effects_.store = &store; }
  void set_links(Links& links) { effects_.links = &links; }
  void set_wayfinder(Wayfinder& ways) { effects_.ways = &ways; }
  void set_calendar(Calendar& calendar) { effects_.calendar = &calendar; }
  // Puts `effects` in place of the engine's, whole, and gives back those it had.
  Effects exchange_effects(Effects effects);

 private:
  struct Button {
    NodeHandle node;
    std::weak_ptr<Controller> target;
    std::string class_name;
    const HandlerInfo* handler;
  };

  template <class Operation>
  void guarded(std::string_view class_name, std::string_view operation, Operation&& run);
  template <class Hook>
  void each_controller(Hook&& hook);
  void drop_dead();

  Scene scene_;
  std::vector<std::shared_ptr<Controller>> controllers_;
  // The first live controller of each id, so that binding a scene's clicks is linear.
  std::unordered_map<std::string_view, Controller*> by_id_;
  std::unordered_map<std::uint32_t, Button> buttons_;
  std::set<int> keys_next_;
  std::set<int> keys_down_;
  std::optional<int> exit_code_;
  // While hooks run, controllers whose nodes go are dropped only once the last hook is done.
  bool in_hooks_ = false;
  bool dead_pending_ = false;
  bool following_way_ = false;
  std::optional<std::chrono::milliseconds> frame_asked_;
  LocalClock local_clock_;
  MemoryStore run_store_;
  NoLinks no_links_;
  Effects effects_;
};

}  // namespace scene
