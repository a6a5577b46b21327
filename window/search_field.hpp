// The search screen's field in a front end: the text typed and being composed, the results of
// each keystroke in the screen's result places, and what a tap on one of them does. It finds the
// screen by its ids (search/search_screen.hpp) and does nothing in a scene without one. The
// scene's pages are learned while the screen is closed, once a frame is drawn, and kept for as
// long as the reader's details and the date are as they were then, so that neither opening the
// screen nor a keystroke waits on a walk of taps; the taps to a result are found, by the front
// end's hit test, when it is opened.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draw/looks.hpp"
#include "scene/engine.hpp"
#include "scene/log.hpp"
#include "search/routes.hpp"
#include "search/scene_search.hpp"

namespace window {

class SearchField {
 public:
  // `look` is what the front end's layout says a reader meets, `give_up` ends a walk early (a
  // quit waiting), and a walk that stops short says so in `log`.
  SearchField(scene::Engine& engine, draw::Looks& looks, search::LookAtScreen look,
              std::function<bool()> give_up, scene::LogSink& log);
  ~SearchField();

  // After every frame: notices the screen opening (a fresh field) or closing. True when it opened
  // or closed in this frame.
  bool after_frame();
  bool open() const { return open_; }
  // Once a frame is drawn: while the screen is closed, learns the pages from the screen shown,
  // unless those learned still hold.
  void prepare();

  // Text typed, as the platform's text input gives it (composed characters included).
  void type(std::string_view text);
  // Text being composed, not yet typed; empty when the composition ends.
  void compose(std::string_view text);
  // Backspace: the last character typed.
  void erase();
  // The whole text at once, as a platform's own text box holds it (which may change any part of
  // it: a correction, a composition), `composing` while a composition is under way.
  void set(std::string_view text, bool composing);

  // What the taps to a page are, and the text to scroll into view once there.
  struct Jump {
    search::Route route;
    std::string match;
  };
  // A tap on `node` while the screen is open: a result's jump; a question or a suggested word is
  // typed into the field instead, and nothing more happens (nullopt, `handled` set). Other nodes
  // are ordinary taps (nullopt, `handled` unset).
  std::optional<Jump> tap(scene::NodeHandle node, bool& handled);
  // Enter with no button in focus: the best result's jump.
  std::optional<Jump> first_result();
  // The taps that bring the screen up from the one shown now, if any do.
  std::optional<search::Route> route_to_screen();

 private:
  enum class Places { questions, results, suggestions };

  void show_results();
  // None when a reader's taps do not reach the result's page.
  std::optional<Jump> jump_to(const search::Result& result);
  search::Budget budget() const;
  void say_if_short(const search::Walked& walked);
  void learn_pages();
  void set_text(std::string_view id, std::string text, bool muted = false);
  // The scene file's looks of a text the field changes, in each theme (dark null when the same).
  struct Original {
    std::string id;
    std::shared_ptr<const look::Look> light, dark;
  };
  const Original* original(std::string_view id) const;

  scene::Engine& engine_;
  draw::Looks& looks_;
  search::LookAtScreen look_;
  std::function<bool()> give_up_;
  scene::LogSink& log_;
  std::unique_ptr<search::SceneSearch> search_;
  // What the pages were learned with.
  std::uint64_t learned_revision_ = 0;
  scene::Date learned_day_{};
  bool open_ = false;
  std::string query_;
  std::string composing_;
  Places places_ = Places::questions;
  std::vector<search::Result> results_;
  std::vector<std::string> suggestions_;
  std::vector<Original> originals_;
  std::size_t place_count_ = 0;
  bool usable_ = false;
};

}  // namespace window
