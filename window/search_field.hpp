// The search screen's field in a front end: the text typed and being composed, the results of
// each keystroke in the screen's result places (every result: places like the scene's first are
// added after its last as they are needed), the correction of a word no page holds, and what a
// tap on one of them does. It finds the screen by its ids (search/search_screen.hpp) and does
// nothing in a scene without one. The
// scene's pages are learned while the screen is closed, once a frame is drawn, and kept for as
// long as the reader's details and the date are as they were then, so that neither opening the
// screen nor a keystroke waits on a walk of taps; the taps to a result are found, by the front
// end's hit test, when it is opened.
//
// A page opened from the results keeps them: when the reader goes back from it to the screen that
// its route's last tap was made on, the results come back, with their query and scroll.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

  // After every frame: notices the screen opening (a fresh field, or the results kept when the
  // reader went back to them) or closing. True when it opened or closed in this frame.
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
  // typed into the field, and the correction's button searches for the words as typed, and
  // nothing more happens (nullopt, `handled` set). Other nodes are ordinary taps (nullopt,
  // `handled` unset).
  std::optional<Jump> tap(scene::NodeHandle node, bool& handled);
  // Enter with no button in focus: the best result's jump.
  std::optional<Jump> first_result();
  // The taps that bring the screen up from the one shown now, if any do.
  std::optional<search::Route> route_to_screen();
  // The last tap of `route`, of two or more, when that tap alone, over the screen shown now
  // (where its button may not be), brings the screen up: so that the search opened by a key
  // closes back onto where the reader was.
  std::optional<scene::NodeHandle> opener_alone(const search::Route& route);

  // The box that holds the result places, whose scroll is theirs.
  std::optional<scene::NodeHandle> results_box() const { return places_parent_; }
  // Once a result's jump has played: the page it opened is watched for the reader going back,
  // and the results' scroll, `scroll` in the box `scroller`, is kept for then.
  void opened(const Jump& jump, std::optional<scene::NodeHandle> scroller, float scroll);
  // After a frame while the screen is closed, once the reader has gone back from a page opened
  // from the results: the taps that bring the screen up again, which then shows the results
  // kept.
  std::optional<search::Route> back_to_results();
  // The results' scroll to give back, once, after the screen has shown them again.
  std::optional<std::pair<scene::NodeHandle, float>> take_scroll();

 private:
  enum class Places { questions, results, suggestions };

  void show_results();
  // A new query: any correction refused for the last one no longer holds.
  void new_query(std::string query);
  // None when a reader's taps do not reach the result's page.
  std::optional<Jump> jump_to(const search::Result& result);
  search::Budget budget() const;
  void say_if_short(const search::Walked& walked);
  void learn_pages();
  void set_text(std::string_view id, std::string text, bool muted = false);
  void show(std::string_view id, bool shown);
  // One more result place, like the first, after the last.
  bool add_place();
  // The scene file's looks of a text the field changes, in each theme (dark null when the same).
  struct Original {
    std::string id;
    std::shared_ptr<const look::Look> light, dark;
  };
  const Original* original(std::string_view id) const;
  bool keep(const std::string& id);

  // The results to come back to from a page opened from them.
  struct Kept {
    std::string query;
    bool as_typed = false;
    std::optional<scene::NodeHandle> scroller;
    float scroll = 0;
    // The route's last button that the page covers, which shows again once the reader is back.
    std::optional<scene::NodeHandle> way_back;
  };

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
  // The reader asked for the words as typed, uncorrected.
  bool as_typed_ = false;
  Places places_ = Places::questions;
  std::vector<search::Result> results_;
  std::vector<std::string> suggestions_;
  std::vector<Original> originals_;
  // The scene's own result places; those after them were added like its first.
  std::size_t scene_places_ = 0;
  std::size_t place_count_ = 0;
  std::optional<scene::NodeHandle> places_parent_;
  bool usable_ = false;
  bool corrects_ = false;
  std::optional<Kept> watched_;
  std::optional<Kept> returning_;
  std::optional<std::pair<scene::NodeHandle, float>> scroll_back_;
};

}  // namespace window
