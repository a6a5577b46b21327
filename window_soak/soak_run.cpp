#include "window_soak/soak_run.hpp"

#include <SDL.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "checks/layout_rules.hpp"
#include "console/console_log.hpp"
#include "draw/looks.hpp"
#include "front/scene_looks.hpp"
#include "player/scripted_bridge.hpp"
#include "scene/engine.hpp"
#include "scenefile/scene_load.hpp"
#include "search/search_screen.hpp"
#include "search/wayfinder.hpp"
#include "window/scrolling.hpp"
#include "window_soak/bridge_switch.hpp"

namespace window_soak {
namespace {

// Output of both sides, dropped, so that a long run keeps no log.
class NullBuffer final : public std::streambuf {
 protected:
  // Returning the character, and n below, reports a successful write; a refused one would set the
  // stream's badbit.
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The handler of the quit prompt's yes button.
constexpr std::string_view quit_handler = "YesBtnCLicked";

// What an event should give the engine: a click of a button, the back key, and a frame.
struct Step {
  // A node's id, not a handle, because the replay has a scene of its own to find it in.
  std::optional<std::string> click;
  bool back = false;
  // On by default, so Step{} stands for a frame with no input.
  bool frame = true;
};

class Run {
 public:
  Run(const std::string& scene, const std::string& font, const draw::Viewport& viewport,
      std::mt19937_64& random, Counts& counts)
      : out_(&null_),
        app_(options(scene, font, viewport), out_, [this] { return now_; }),
        replay_log_(out_),
        replay_(replay_log_),
        bridge_(out_, app_.ads(), script_, bridge_log_),
        random_(random),
        counts_(counts),
        scale_(viewport.scale),
        text_scale_(viewport.text_scale) {
    replay_.set_wayfinder(replay_ways_);
    scenefile::SceneDesc desc = scenefile::load_scene(scene, replay_);
    front::attach_looks(desc, replay_.scene(), looks_);
    shape_.emplace(replay_.scene(), looks_);
    for (const scenefile::NodeDesc& node : desc.nodes) {
      if (node.on_click && node.on_click->handler == quit_handler) quit_buttons_.insert(node.id);
    }
  }

  RunResult go(std::uint64_t events) {
    RunResult result;
    std::optional<int> status = app_.start();
    // The window's start is matched by one bare frame, so both sides are compared once before any
    // input.
    result.failure = replay({Step{}}, status);
    for (std::uint64_t i = 0; !result.failure && !status && i < events; ++i) {
      ++counts_.events;
      std::string what;
      std::vector<Step> steps = event(status, what);
      result.failure = replay(steps, status);
      if (result.failure)
        *result.failure = "event " + std::to_string(i) + " (" + what + "): " + *result.failure;
    }
    result.quit = status.has_value();
    if (result.quit) ++counts_.quits;
    result.caches = app_.cache_sizes();
    return result;
  }

 private:
  static window::AppOptions options(const std::string& scene, const std::string& font,
                                    const draw::Viewport& viewport) {
    window::AppOptions o;
    o.scene = scene;
    o.font = font;
    o.viewport = viewport;
    o.renderer = window::RendererKind::software;
    // Interstitials soon and often, so that a run of a few thousand events meets many.
    o.ads = {.load_delay_ms = 1000,
             .pacing = {.first_show_after_ms = 0, .show_interval_ms = 60'000}};
    return o;
  }

  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // The screen is measured in logical units and the mouse in physical pixels: a screen 320 wide at
  // scale 2 gives taps at x from 0 to 639.
  int width() const { return static_cast<int>(app_.screen().width * scale_); }
  int height() const { return static_cast<int>(app_.screen().height * scale_); }

  // Pushes `e` after what SDL queued before it and handles all of it.
  void send(SDL_Event e, std::optional<int>& status) {
    // After a quit the rest of a gesture is dropped, such as the release that follows a press.
    if (status) return;
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
    // SDL_PollEvent with null tells whether an event is queued and leaves it there, so step()
    // still gets to handle it.
    do status = app_.step();
    while (!status && SDL_PollEvent(nullptr));
  }
  void mouse(Uint32 type, int x, int y, std::optional<int>& status) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    send(e, status);
  }
  void key(SDL_Keycode code, Uint16 mod, std::optional<int>& status) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    send(e, status);
  }

  // Read live from the window, so the answer can change with each event sent; where the state
  // before an event matters, ask before sending.
  bool interstitial() { return app_.ads().preview().interstitial; }

  // A tap at physical (x, y): the button under it when no interstitial is up.
  Step tap(int x, int y, std::optional<int>& status) {
    // What the tap should do is worked out before the mouse is sent, since handling it can replace
    // the boxes that `under` indexes.
    Step step;
    const draw::Screen& screen = app_.screen();
    std::optional<std::size_t> under = screen.button_at(x / scale_, y / scale_);
    if (under && !interstitial()) {
      const draw::Box& box = screen.boxes[*under];
      // A link without a handler opens its link and clicks nothing.
      if (box.node && app_.engine().is_button(*box.node)) step.click = box.id;
    }
    if (under && interstitial() && screen.boxes[*under].ad == draw::AdPart::close) ++counts_.closes;
    mouse(SDL_MOUSEBUTTONDOWN, x, y, status);
    mouse(SDL_MOUSEBUTTONUP, x, y, status);
    return step;
  }
  // The search field takes some taps itself, and a tap on a result plays the taps to its page:
  // the steps of a tap or a key are the clicks the window made, when they differ from the one
  // expected of the button.
  // `framed`: whether the event runs a frame even when it clicks nothing.
  void push_clicks(Step expected, std::vector<Step>& steps, bool framed = true) {
    // The clicks the window reports decide the steps. A tap on empty ground gives one bare frame;
    // a search result three clicks away gives three steps, each with its own frame.
    std::vector<std::string> made = app_.take_clicks();
    if (made.size() == 1 && expected.click == made.front()) {
      steps.push_back(expected);
      return;
    }
    if (made.empty() && framed) steps.push_back(Step{});
    for (std::string& click : made) steps.push_back(Step{std::move(click)});
  }

  // Whether the replay's scene marks the node `id` as its screen's way back.
  bool marked_back(const std::string& id) const {
    std::optional<scene::NodeHandle> node = replay_.scene().find(id);
    const look::Look* look = node ? looks_.find(*node) : nullptr;
    return look && look->back;
  }

  std::optional<std::pair<int, int>> centre_of_some_button() {
    std::vector<const draw::Box*> buttons;
    // The quit prompt's yes one time in ten, so that a window lasts long enough to page through
    // the scene.
    const bool quit_too = uniform(0, 9) == 0;
    for (std::size_t i = 0; i < app_.screen().boxes.size(); ++i) {
      const draw::Box& box = app_.screen().boxes[i];
      // A box that names its own index is the button itself, so each button is listed once; one
      // with an empty clip has no visible part to tap.
      if (box.button != i || box.clip.empty()) continue;
      if (quit_too || !quit_buttons_.contains(box.id)) buttons.push_back(&box);
    }
    if (buttons.empty()) return std::nullopt;
    const draw::Box& box = *buttons[uniform(0, static_cast<int>(buttons.size()) - 1)];
    // The centre of the visible part, so a button half scrolled away is still hit. It is floored
    // before scaling: a clip at 10, 25 wide, at scale 2 gives 22, then 44, which tap() divides
    // back to 22.
    return std::pair{static_cast<int>(std::floor(box.clip.x + box.clip.w / 2) * scale_),
                     static_cast<int>(std::floor(box.clip.y + box.clip.h / 2) * scale_)};
  }

  // One random event, sent; what it should give the engine.
  std::vector<Step> event(std::optional<int>& status, std::string& what) {
    std::ostringstream said;
    std::vector<Step> steps;
    const bool page = window::main_scroller(app_.screen()).has_value() && !interstitial();
    int pick = uniform(0, 99);
    if (pick < 28) {
      int x = uniform(0, width() - 1), y = uniform(0, height() - 1);
      said << "tap " << x << ',' << y;
      push_clicks(tap(x, y, status), steps);
    } else if (pick < 50) {
      const draw::Box* close = app_.screen().find("ads.close");
      std::optional<std::pair<int, int>> at;
      if (close && !close->clip.empty()) {
        at = {static_cast<int>((close->clip.x + close->clip.w / 2) * scale_),
              static_cast<int>((close->clip.y + close->clip.h / 2) * scale_)};
      } else {
        at = centre_of_some_button();
      }
      if (!at) at = {0, 0};
      said << "tap a button at " << at->first << ',' << at->second;
      push_clicks(tap(at->first, at->second, status), steps);
    } else if (pick < 58) {
      int x = uniform(0, width() - 1), y = uniform(0, height() - 1);
      int dy = uniform(20, 400) * (uniform(0, 1) ? 1 : -1);
      int moves = uniform(2, 4);
      said << "drag from " << x << ',' << y << " by " << dy << " in " << moves;
      mouse(SDL_MOUSEBUTTONDOWN, x, y, status);
      for (int m = 1; m <= moves; ++m) {
        mouse(SDL_MOUSEMOTION, x, y + dy * m / moves, status);
        if (!interstitial()) steps.push_back(Step{});
      }
      mouse(SDL_MOUSEBUTTONUP, x, y + dy, status);
      steps.push_back(Step{});
    } else if (pick < 64) {
      SDL_Event e{};
      e.type = SDL_MOUSEWHEEL;
      float notches = static_cast<float>(uniform(-3, 3));
      e.wheel.y = static_cast<Sint32>(notches);
      e.wheel.preciseY = notches;
      e.wheel.mouseX = uniform(0, width() - 1);
      e.wheel.mouseY = uniform(0, height() - 1);
      said << "wheel " << notches;
      if (!interstitial()) steps.push_back(Step{});
      send(e, status);
    } else if (pick < 68) {
      said << "Escape";
      // It closes an interstitial, taps the screen's back button, or reaches the engine.
      const bool closes = interstitial();
      if (closes) ++counts_.closes;
      key(SDLK_ESCAPE, 0, status);
      // The window's taps, in order: the back button's first when it tapped one (else the key went
      // to the engine), then those that bring the search's results back after a page opened
      // from them.
      std::vector<std::string> made = app_.take_clicks();
      std::size_t from = 0;
      if (!made.empty() && marked_back(made.front())) {
        steps.push_back(Step{made.front()});
        from = 1;
      } else {
        Step back;
        back.back = !closes;
        steps.push_back(back);
      }
      for (std::size_t i = from; i < made.size(); ++i) steps.push_back(Step{made[i]});
    } else if (pick < 76) {
      bool back = uniform(0, 3) == 0;
      said << (back ? "Shift+Tab" : "Tab");
      ++counts_.focus_moves;
      steps.push_back(Step{});
      key(SDLK_TAB, back ? KMOD_LSHIFT : KMOD_NONE, status);
    } else if (pick < 82) {
      SDL_Keycode code = uniform(0, 3) == 0 ? SDLK_SPACE : SDLK_RETURN;
      said << (code == SDLK_SPACE ? "Space" : "Enter");
      Step step;
      std::optional<std::size_t> focus = app_.focus();
      if (focus) {
        const draw::Box& box = app_.screen().boxes[*focus];
        if (!interstitial() && box.node && app_.engine().is_button(*box.node)) step.click = box.id;
      }
      key(code, 0, status);
      push_clicks(step, steps, focus.has_value());
    } else if (pick < 92) {
      const SDL_Keycode keys[] = {SDLK_DOWN, SDLK_UP, SDLK_PAGEDOWN, SDLK_PAGEUP};
      SDL_Keycode code = keys[uniform(0, 3)];
      said << SDL_GetKeyName(code);
      if (page) steps.push_back(Step{});
      key(code, 0, status);
    } else if (pick < 94) {
      // The reader resizes the window, or turns the phone.
      const std::pair<int, int> sizes[] = {{320, 480}, {360, 640}, {640, 360}, {768, 1024}};
      const auto [w, h] = sizes[uniform(0, 3)];
      said << "resize to " << w << 'x' << h;
      ++counts_.resizes;
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
      e.window.data1 = static_cast<int>(static_cast<float>(w) * scale_);
      e.window.data2 = static_cast<int>(static_cast<float>(h) * scale_);
      send(e, status);
    } else {
      // Time passes: the ad preview's pending load may finish.
      std::int64_t ms = uniform(0, 9) == 0 ? 61000 : uniform(0, 3000);
      now_ += ms;
      said << ms << " ms pass";
      std::optional<std::int64_t> deadline = app_.ads().next_deadline();
      if (deadline && *deadline <= now_) {
        // The event wait times out at once and the load settles.
        status = app_.step();
      }
    }
    what = said.str();
    return steps;
  }

  std::optional<std::string> replay(const std::vector<Step>& steps, std::optional<int> status) {
    // Counted on the change from hidden to shown, so an interstitial that stays up over several
    // events counts once.
    if (interstitial() && !was_interstitial_) ++counts_.interstitials;
    was_interstitial_ = interstitial();
    // From here the engine's ad calls go to the scripted bridge and the replay's log; the side
    // must be back at the window before the next event is sent.
    bridge_log_.side = Side::replay;
    std::optional<int> replay_status;
    for (const Step& step : steps) {
      // Once the replay has quit, the remaining steps are dropped, as send() drops the window's
      // remaining input.
      if (replay_status) break;
      if (step.click) {
        std::optional<scene::NodeHandle> button = replay_.scene().find(*step.click);
        if (!button) return "no node " + *step.click + " in the replay";
        replay_.click(*button);
        ++counts_.clicks;
      }
      if (step.back) {
        replay_.press_key(scene::Engine::back_key);
        ++counts_.backs;
      }
      if (step.frame) {
        replay_.run_frame();
        ++counts_.frames;
        replay_status = replay_.exit_code();
      }
    }
    bridge_log_.side = Side::window;
    // The operations must agree in name, number and order; their arguments are not recorded.
    if (bridge_log_.window != bridge_log_.replay) {
      std::string w, r;
      for (const std::string& op : bridge_log_.window) w += " " + op;
      for (const std::string& op : bridge_log_.replay) r += " " + op;
      return "the ad bridge was asked" + (w.empty() ? " nothing" : w) + " by the window and" +
             (r.empty() ? " nothing" : r) + " by the replay";
    }
    // Emptied after each event, so that a difference is reported with the event that caused it and
    // the logs stay small in a long run.
    bridge_log_.window.clear();
    bridge_log_.replay.clear();
    bridge_log_.answers.clear();
    // Both sides must quit on the same event. After a shared quit there is no screen left to
    // compare, so the checks below are skipped.
    if (status.has_value() != replay_status.has_value()) {
      return status ? "the window quit and the replay did not" : "the replay quit, the window not";
    }
    if (status) return std::nullopt;
    if (std::optional<std::string> shown = compare_shown()) return shown;
    std::vector<std::string> broken = checks::layout_warnings(app_.screen(), *shape_, text_scale_);
    if (!broken.empty()) return broken.front();
    return std::nullopt;
  }

  std::optional<std::string> compare_shown() {
    const scene::Scene& window = app_.engine().scene();
    const scene::Scene& headless = replay_.scene();
    std::optional<std::string> problem;
    headless.visit([&](scene::NodeHandle node) {
      if (problem) return;
      const std::string& id = headless.id(node);
      // The window's search field shows as many result places as it has results, its help when
      // there are none and its correction; the replay has no field.
      if (search::shown_by_field(id)) return;
      std::optional<scene::NodeHandle> same = window.find(id);
      if (!same) {
        problem = "node " + id + " is gone from the window's scene";
      } else if (window.shown(*same) != headless.shown(node)) {
        problem = "node " + id + (window.shown(*same) ? " is shown" : " is hidden") +
                  " in the window and not in the replay";
      }
    });
    return problem;
  }

  NullBuffer null_;
  std::ostream out_;
  std::int64_t now_ = 1000;
  window::App app_;
  // The headless player's log and way to a button, as `guide play` has them.
  console::ConsoleLog replay_log_;
  search::RouteWayfinder replay_ways_{search::unlaid_screen};
  scene::Engine replay_;
  draw::Looks looks_;
  std::optional<checks::SceneShape> shape_;
  player::AdScript script_;
  BridgeLog bridge_log_;
  BridgeSwitchInstall bridge_;
  std::mt19937_64& random_;
  Counts& counts_;
  float scale_;
  float text_scale_;
  bool was_interstitial_ = false;
  std::unordered_set<std::string> quit_buttons_;
};

}  // namespace

RunResult run(const std::string& scene, const std::string& font, const draw::Viewport& viewport,
              std::uint64_t events, std::mt19937_64& random, Counts& counts) {
  // The window and the replay live for this call only, so heap still in use after it is what they
  // left behind. `random` and `counts` carry on from run to run.
  Run r(scene, font, viewport, random, counts);
  return r.go(events);
}

}  // namespace window_soak
