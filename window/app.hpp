// The window front end: one scene in a real window. It sleeps in the event wait, delivers each
// input event to the engine, runs one frame after it, and repaints only when the laid-out screen,
// the pressed button or the keyboard's focus changed. Drivable one event at a time, for tests on
// SDL's dummy driver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console_log.hpp"
#include "console/link_line.hpp"
#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "draw/reading.hpp"
#include "draw/screen.hpp"
#include "scene/engine.hpp"
#include "scenefile/scene_desc.hpp"
#include "search/wayfinder.hpp"
#include "window/focus.hpp"
#include "window/gesture.hpp"
#include "window/preview_bridge.hpp"
#include "window/sdl_window.hpp"
#include "window/search_field.hpp"
#include "window/start_timings.hpp"

// SDL's event, which only the includers that make one need in full.
union SDL_Event;

namespace window {

class Drawing;
class App;

struct AppOptions {
  std::string scene;
  // Logical size and pixel scale of the window.
  draw::Viewport viewport;
  // The font file; the system's sans-serif when unset.
  std::optional<std::string> font;
  // The colours the scene is drawn in; set_theme() changes them while it runs.
  look::Theme theme = look::Theme::light;
  PreviewTimings ads;
  // Software: a phone-sized window of flat shapes and text draws in a few milliseconds, and no GL
  // driver has to load before the first picture.
  RendererKind renderer = RendererKind::software;
  // Called when a text field opens (true) or closes, for a platform that raises its own
  // keyboard for one, such as a phone's browser.
  std::function<void(bool)> text_field;
  // Whether the reader may resize the window. A browser's canvas is sized by its page instead,
  // which then calls resize_window().
  bool resizable = true;
  // Print the stages of the start once the first picture is presented, and the number of paints
  // at the end.
  bool timings = false;
  // Today's date, the reader's details and her calendar, which must outlive the app; the
  // engine's own when unset (and no calendar).
  const scene::Clock* clock = nullptr;
  scene::DetailsStore* store = nullptr;
  scene::Calendar* calendar = nullptr;
  // Opens a link that a tap reached, after its `link:` line is printed; none only prints.
  std::function<void(const std::string&)> open_link;
  // Called after each paint: a platform's own tree of the screen follows it (a screen reader's).
  std::function<void(App&)> painted;
  // While set, the event wait wakes at least every `poll_ms` to call it (to answer a screen
  // reader's bus); the exit status when what it did made the app quit.
  std::function<std::optional<int>(App&)> poll;
  int poll_ms = 50;
  // Whether the search's pages are learned after a frame while the search is closed, so that it
  // opens at once; else when it opens. A browser learns them then: on a slow phone the learning
  // is one task of a tenth of a second or more, which between frames would hold the page's input.
  bool learn_search_ahead = true;
};

// The start in pieces, for a page that yields to the browser between them: the window alone,
// then load_fonts(), read_compiled_scene(), build_scene(), measure_first_screen(), and start().
struct StartInPieces {};

class App {
 public:
  // Opens the window and loads the scene's YAML file and the fonts. Throws NoDisplay,
  // scenefile::SceneError for a scene that does not load, std::runtime_error for other problems.
  App(const AppOptions& options, console::Out out, Clock clock);
  // Opens the window alone; throws as above.
  App(const AppOptions& options, console::Out out, Clock clock, StartInPieces);
  ~App();

  // The pieces after the window, each once and in this order: the fonts; the scene's compiled
  // form (scenefile/compiled_scene.hpp) read from options.scene; its nodes and controllers
  // built, with their looks and images; and the screen as the scene stands measured, so that
  // the first frame finds its texts' wraps and glyphs ready. Throw as the constructor does.
  void load_fonts();
  void read_compiled_scene();
  void build_scene();
  void measure_first_screen();

  // Runs the launch frame and draws it; the exit status when the app quit in it.
  std::optional<int> start();
  // Waits for the next event, or the ad preview's or the controllers' next deadline, and handles
  // it; the exit status once the app has ended.
  std::optional<int> step();
  std::optional<int> handle(const SDL_Event& event);
  // The ad preview's deadline has passed: the pending ad loads, and the app gets its frame.
  std::optional<int> ads_due();
  // When the controllers asked for their next frame (a running time on screen), by the clock;
  // none when they did not. A front end that drives the app runs frame_due() then.
  std::optional<std::int64_t> frame_deadline() const;
  std::optional<int> frame_due() { return frame(); }
  // start(), then step() until the end.
  int run();
  // Makes the window `width` x `height` logical pixels of `scale` pixels each (a page turned,
  // resized or zoomed), and lays the page out and draws it again at that size and scale.
  void resize_window(int width, int height, float scale);
  // The search field's whole text, from a platform's own text box (SearchField::set), and the
  // frame after it.
  std::optional<int> search_text(std::string_view text, bool composing);
  // Draws the scene in `theme` from now on (the phone's setting changed).
  void set_theme(look::Theme theme);
  // Lays the texts out `scale` times their size from now on (1 to 2; a browser's text size).
  void set_text_scale(float scale);

  // What a reader who cannot see the screen finds on it now.
  draw::Reading read() const;
  // For a platform's own elements that mirror the screen to a screen reader (a browser's), by
  // box id; each is the frame after it. A tap on a button that a tap could reach, or one scrolled
  // out of view, as a pointer's would be.
  std::optional<int> tap_box(std::string_view id);
  // The focus ring on the box with `id` when it is a button that can take focus, else put away;
  // either way the box scrolled into view.
  std::optional<int> focus_box(std::string_view id);
  // The scrolling box with `id` scrolled to `offset`, within its range.
  std::optional<int> scroll_box(std::string_view id, float offset);
  // A rectangle of the window's logical pixels in the desktop's pixels.
  draw::Rect on_desktop(const draw::Rect& rect) const;

  scene::Engine& engine() { return engine_; }
  PreviewAds& ads() { return ads_; }
  const draw::Screen& screen() const { return screen_; }
  std::optional<std::size_t> pressed() const { return gesture_.pressed_button(screen_); }
  // The button the keyboard's focus is on.
  std::optional<std::size_t> focus() const { return focused_box(screen_, focus_); }
  // How many times the window has been painted.
  int paints() const { return paints_; }
  // The buttons the engine was made to click since the last call, in order, each with a frame
  // after it: one for an ordinary tap, the taps to its page for a search result, none for a tap
  // that the search field takes itself.
  std::vector<std::string> take_clicks() { return std::exchange(clicks_, {}); }
  // Entries in the drawing's wrap and texture caches, to watch them over a long run.
  struct CacheSizes {
    std::size_t wraps = 0, textures = 0;
  };
  CacheSizes cache_sizes() const;

 private:
  std::optional<int> pointer_down(float x, float y);
  std::optional<int> pointer_up(float x, float y);
  // An SDL_Keycode and its SDL_Keymod.
  std::optional<int> key_down(std::int32_t key, std::uint16_t modifiers);
  // Tab and Shift+Tab: focus to the next button, scrolled into view.
  std::optional<int> move_focus(bool backward);
  // What a tap on the button `index` does.
  void tap(std::size_t index);
  // The search field's keys while it is open: Backspace, Enter and Space; nullopt for the others,
  // which go on as usual.
  std::optional<std::optional<int>> search_key(std::int32_t key);
  // The `/` key: the taps that bring the search up.
  std::optional<int> open_search();
  // Plays a search result's taps, a frame after each, and scrolls its text into view.
  void jump(const SearchField::Jump& to);
  void play(const search::Route& route);
  // One engine frame, then the screen brought up to date.
  std::optional<int> frame();
  // Lays out again and repaints when the picture changed, or always with `force`. A layout
  // that a quit waiting in the queue cuts short leaves the screen as it was.
  void refresh(bool force);
  // Tells the ad pacing what the reader has in front of them on the screen just laid out.
  void note_screen();
  // Whether a quit waits in the event queue; looked for at most every few milliseconds.
  bool quit_waiting();
  // What a reader meets on the engine's screen as it is now, laid out as the window would lay it
  // out but from the top of every scroll: the taps and the arrival of search's routes and of the
  // way to a button.
  search::OnScreen on_screen(const scene::Engine& engine);
  // The window is now `pixel_width` x `pixel_height` of its pixels.
  void resize(int pixel_width, int pixel_height);
  // What follows the scene's looks, whichever form it came in.
  void scene_loaded();
  draw::Screen lay_out();

  // First, so that it times the members' construction too.
  StartTimings timings_;
  bool print_timings_;
  std::string scene_file_;
  std::optional<std::string> font_;
  look::Theme theme_;
  // Between read_compiled_scene() and build_scene().
  std::unique_ptr<scenefile::SceneDesc> compiled_;
  console::Out out_;
  bool learn_search_ahead_;
  Clock clock_;
  console::ConsoleLog log_;
  console::PrintedLinks links_;
  search::RouteWayfinder ways_;
  PreviewAds ads_;
  PreviewBridgeInstall bridge_;
  scene::Engine engine_;
  draw::Looks looks_;
  draw::Viewport viewport_;
  SdlVideo video_;
  SdlWindow window_;
  std::unique_ptr<Drawing> drawing_;
  Gesture gesture_;
  draw::ScrollOffsets scroll_;
  // The last layout's frames, taken again where an event changed nothing below them.
  draw::LiveFrames frames_;
  // SDL's ticks.
  std::uint32_t quit_looked_ = 0;
  draw::Screen screen_;
  // What the window shows now.
  draw::Screen painted_;
  std::optional<std::string> painted_pressed_;
  // The focused button's id, kept across layouts; dropped once it can no longer take focus.
  std::optional<std::string> focus_;
  std::optional<std::string> painted_focus_;
  int paints_ = 0;
  // The clock when the last frame ran.
  std::int64_t last_frame_ms_ = 0;
  std::vector<std::string> clicks_;
  std::function<void(bool)> text_field_;
  std::function<void(App&)> painted_hook_;
  std::function<std::optional<int>(App&)> poll_;
  int poll_ms_ = 50;
  // Made once the scene is loaded, whose nodes it finds.
  std::unique_ptr<SearchField> search_;
  // The `/` that opened the search also arrives as typed text, which the field does not take.
  bool slash_opened_search_ = false;
};

}  // namespace window
