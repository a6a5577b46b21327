#include "window/app.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "draw/ad_preview.hpp"
#include "draw/painter.hpp"
#include "draw/reach.hpp"
#include "draw/resources.hpp"
#include "front/on_screen.hpp"
#include "front/scene_looks.hpp"
#include "look/link.hpp"
#include "scenefile/compiled_scene.hpp"
#include "scenefile/scene_load.hpp"
#include "search/back_key.hpp"
#include "search/routes.hpp"
#include "window/damage.hpp"
#include "window/scrolling.hpp"

namespace window {
namespace {

// Logical pixels of the page left above a search match scrolled to.
constexpr float match_margin = 56;
// How often a long layout looks for a quit in the event queue.
constexpr Uint32 quit_look_ms = 20;

}  // namespace

// The fonts, images and painter of the window's renderer.
class Drawing {
 public:
  Drawing(SDL_Renderer* renderer, const std::optional<std::string>& font, float scale)
      : renderer_(renderer), resources_(scale, font), painter_(renderer, resources_) {}

  draw::Measure& measure() { return resources_; }
  void set_scale(float scale) { resources_.set_scale(scale); }
  draw::Images& images() { return resources_.images(); }
  void paint(const draw::Screen& screen, const draw::Viewport& viewport,
             std::optional<std::size_t> pressed, std::optional<std::size_t> focus) {
    painter_.paint(screen, viewport, {.pressed = pressed, .focus = focus});
  }
  void present() { SDL_RenderPresent(renderer_); }
  App::CacheSizes cache_sizes() {
    return {resources_.wrap_cache().size(), painter_.textures().size()};
  }

 private:
  SDL_Renderer* renderer_;
  draw::Resources resources_;
  draw::Painter painter_;
};

App::App(const AppOptions& options, console::Out out, Clock clock, StartInPieces)
    : print_timings_(options.timings),
      scene_file_(options.scene),
      font_(options.font),
      theme_(options.theme),
      out_(out),
      learn_search_ahead_(options.learn_search_ahead),
      clock_(clock),
      log_(out),
      links_(out, options.open_link),
      ways_([this](const scene::Engine& e) { return on_screen(e); },
            [this] { return quit_waiting(); }),
      ads_(std::move(clock), options.ads),
      bridge_(out, ads_),
      engine_(log_),
      viewport_(options.viewport),
      window_(static_cast<int>(viewport_.width * viewport_.scale),
              static_cast<int>(viewport_.height * viewport_.scale), options.renderer,
              options.resizable),
      text_field_(options.text_field),
      painted_hook_(options.painted),
      poll_(options.poll),
      poll_ms_(std::max(1, options.poll_ms)) {
  // A reader's resizing stops at the smallest phone the guide is made for, unless a smaller one
  // was asked for; a page that sizes its canvas itself goes as small as the page does.
  if (options.resizable) {
    SDL_SetWindowMinimumSize(
        window_.window(),
        static_cast<int>(std::min(viewport_.width, draw::smallest_width) * viewport_.scale),
        static_cast<int>(std::min(viewport_.height, draw::smallest_height) * viewport_.scale));
  }
  timings_.end_stage("SDL video, window and renderer");
  if (options.clock) engine_.set_clock(*options.clock);
  if (options.store) engine_.set_store(*options.store);
  if (options.calendar) engine_.set_calendar(*options.calendar);
  engine_.set_links(links_);
  engine_.set_wayfinder(ways_);
}

App::App(const AppOptions& options, console::Out out, Clock clock)
    : App(options, out, clock, StartInPieces{}) {
  scenefile::SceneDesc desc = scenefile::load_scene(scene_file_, engine_);
  timings_.end_stage("scene load");
  load_fonts();
  front::add_looks(desc, engine_.scene(), drawing_->images(), looks_);
  scene_loaded();
}

void App::load_fonts() {
  drawing_ = std::make_unique<Drawing>(window_.renderer(), font_, viewport_.scale);
  timings_.end_stage("font load");
}

void App::read_compiled_scene() {
  compiled_ = std::make_unique<scenefile::SceneDesc>(scenefile::read_compiled_file(scene_file_));
  timings_.end_stage("compiled scene read");
}

void App::build_scene() {
  scenefile::resolve(*compiled_, engine_);
  scenefile::build(*compiled_, engine_);
  front::add_compiled_looks(*compiled_, engine_.scene(), drawing_->images(), looks_);
  compiled_.reset();
  timings_.end_stage("scene built");
  scene_loaded();
}

void App::measure_first_screen() {
  try {
    lay_out();
  } catch (const draw::LayoutGivenUp&) {
    // A quit waits: the next frame handles it.
  }
  timings_.end_stage("first screen measured");
}

void App::scene_loaded() {
  looks_.set_theme(theme_);
  timings_.end_stage("image check");
  search_ = std::make_unique<SearchField>(
      engine_, looks_, [this](const scene::Engine& e) { return on_screen(e); },
      [this] { return quit_waiting(); }, log_);
}

std::optional<int> App::search_text(std::string_view text, bool composing) {
  search_->set(text, composing);
  return frame();
}

App::~App() = default;

App::CacheSizes App::cache_sizes() const { return drawing_->cache_sizes(); }

std::optional<int> App::start() { return frame(); }

std::optional<int> App::step() {
  SDL_Event event;
  bool got = false;
  const std::optional<std::int64_t> ads_deadline = ads_.next_deadline();
  const std::optional<std::int64_t> frame_at = frame_deadline();
  std::optional<std::int64_t> deadline = ads_deadline;
  if (frame_at && (!deadline || *frame_at < *deadline)) deadline = frame_at;
  std::optional<std::int64_t> wait;
  if (deadline) wait = std::max<std::int64_t>(0, *deadline - clock_());
  if (poll_) wait = std::min<std::int64_t>(wait.value_or(poll_ms_), poll_ms_);
  if (wait) {
    got = SDL_WaitEventTimeout(&event, static_cast<int>(std::min<std::int64_t>(*wait, 1 << 30)));
  } else {
    got = SDL_WaitEvent(&event);
  }
  std::optional<int> status;
  if (got) {
    status = handle(event);
  } else if (ads_deadline && clock_() >= *ads_deadline) {
    status = ads_due();
  } else if (frame_at && clock_() >= *frame_at) {
    status = frame_due();
  }
  if (!status && poll_) status = poll_(*this);
  out_.flush();
  return status;
}

// A pending ad shows nothing until the app asks for it, but the app gets its frame, as after any
// event.
std::optional<int> App::ads_due() {
  ads_.settle();
  return frame();
}

int App::run() {
  std::optional<int> status = start();
  out_.flush();
  while (!status) status = step();
  // How often the window was painted: one is the first picture alone, however long it stayed up.
  if (print_timings_) out_ << "paints: " << paints_ << '\n';
  return *status;
}

// Touches reach the app as the mouse events that SDL makes of them.
std::optional<int> App::handle(const SDL_Event& event) {
  const float scale = viewport_.scale;
  switch (event.type) {
    case SDL_QUIT:
      return 0;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) refresh(true);
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        resize(event.window.data1, event.window.data2);
      }
      return std::nullopt;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return pointer_down(event.button.x / scale, event.button.y / scale);
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return pointer_up(event.button.x / scale, event.button.y / scale);
    case SDL_MOUSEMOTION:
      if (!gesture_.active()) return std::nullopt;
      if (ads_.preview().interstitial) return std::nullopt;
      gesture_.move(screen_, event.motion.x / scale, event.motion.y / scale, scroll_);
      return frame();
    case SDL_MOUSEWHEEL: {
      if (ads_.preview().interstitial) return std::nullopt;
      float notches = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      std::optional<std::size_t> scroller =
          screen_.scroller_at(event.wheel.mouseX / scale, event.wheel.mouseY / scale);
      if (scroller) scroll_by(screen_, *scroller, -notches * scroll_step, scroll_);
      return frame();
    }
    case SDL_TEXTINPUT:
      if (std::exchange(slash_opened_search_, false) && std::string_view(event.text.text) == "/") {
        return std::nullopt;
      }
      if (!search_->open()) return std::nullopt;
      search_->type(event.text.text);
      return frame();
    case SDL_TEXTEDITING:
      if (!search_->open()) return std::nullopt;
      search_->compose(event.edit.text);
      return frame();
    case SDL_KEYDOWN: {
      // A held key repeats scrolling and Tab, but not the back key nor a tap.
      SDL_Keycode sym = event.key.keysym.sym;
      bool once =
          sym == SDLK_ESCAPE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_SPACE;
      if (event.key.repeat && once) return std::nullopt;
      return key_down(sym, event.key.keysym.mod);
    }
    default:
      return std::nullopt;
  }
}

// The focus ring is for the keyboard: a pointer puts it away, as browsers do.
std::optional<int> App::pointer_down(float x, float y) {
  focus_.reset();
  gesture_.press(screen_, x, y);
  refresh(false);
  return std::nullopt;
}

// While the interstitial is up it takes every tap; only its close button does anything.
std::optional<int> App::pointer_up(float x, float y) {
  std::optional<std::size_t> tapped = gesture_.release(screen_, x, y);
  if (tapped) tap(*tapped);
  return frame();
}

void App::tap(std::size_t index) {
  const draw::Box& box = screen_.boxes[index];
  if (ads_.preview().interstitial) {
    if (box.ad == draw::AdPart::close) ads_.close_interstitial();
  } else if (box.node) {
    bool handled = false;
    std::optional<SearchField::Jump> to = search_->tap(*box.node, handled);
    if (to) {
      jump(*to);
    } else if (!handled) {
      // Its handler first, then its link, as `guide play` does.
      std::optional<std::string> link = box.look ? box.look->link : std::nullopt;
      if (engine_.is_button(*box.node)) {
        clicks_.push_back(box.id);
        engine_.click(*box.node);
      }
      if (link) {
        if (look::is_call(*link)) ads_.pacing().called();
        engine_.open_link(*link);
      }
    }
  }
}

void App::jump(const SearchField::Jump& to) {
  // How far the results were scrolled, to give back when the reader comes back to them.
  std::optional<scene::NodeHandle> scroller;
  float scrolled = 0;
  for (const draw::Box& box : screen_.boxes) {
    if (!box.node || box.node != search_->results_box() || !box.scroller) continue;
    const draw::Box& view = screen_.boxes[*box.scroller];
    scroller = view.node;
    scrolled = view.scroll_offset;
    break;
  }
  play(to.route);
  if (search_->after_frame()) {
    SDL_StopTextInput();
    if (text_field_) text_field_(false);
  }
  search_->opened(to, scroller, scrolled);
  focus_.reset();
  refresh(false);
  for (std::size_t i = 0; i < screen_.boxes.size(); ++i) {
    const draw::Box& box = screen_.boxes[i];
    if (box.id != to.match || !box.scroller) continue;
    // A help line opens with its box, so that every sign in it shows, the most urgent first.
    float top = box.rect.y;
    for (std::size_t j = i; j-- > 0;) {
      const draw::Box& around = screen_.boxes[j];
      if (around.look && around.look->help_box && around.rect.y <= box.rect.y &&
          around.rect.y + around.rect.h >= box.rect.y + box.rect.h) {
        top = around.rect.y;
        break;
      }
    }
    // The match near the top of the view, with room above it for the heading it sits under.
    const draw::Box& view = screen_.boxes[*box.scroller];
    scroll_by(screen_, *box.scroller, top - view.clip.y - match_margin, scroll_);
    break;
  }
}

std::optional<int> App::open_search() {
  std::optional<search::Route> route = search_->route_to_screen();
  if (!route || ads_.preview().interstitial) return std::nullopt;
  slash_opened_search_ = true;
  if (std::optional<scene::NodeHandle> opener = search_->opener_alone(*route)) {
    // The tap that brings the search up, over this screen, where its button may not be.
    clicks_.push_back(engine_.scene().id(*opener));
    engine_.click(*opener);
    engine_.run_frame();
  } else {
    play(*route);
  }
  return frame();
}

void App::play(const search::Route& route) {
  clicks_.insert(clicks_.end(), route.taps.begin(), route.taps.end());
  search::play_route(engine_, route);
}

// No interstitial: a rehearsal asks for none.
search::OnScreen App::on_screen(const scene::Engine& engine) {
  front::OnScreen laid_out = front::on_screen(engine, looks_, viewport_, drawing_->measure(),
                                              {.banner = ads_.preview().banner});
  return {std::move(laid_out.tappable), std::move(laid_out.seen)};
}

// While the field is open, Space is typed rather than tapping the focus, and Enter with nothing
// in focus opens the best result.
std::optional<std::optional<int>> App::search_key(std::int32_t key) {
  if (!search_->open() || ads_.preview().interstitial) return std::nullopt;
  switch (key) {
    case SDLK_BACKSPACE:
      search_->erase();
      return frame();
    case SDLK_SPACE:
      return std::optional<int>();
    case SDLK_RETURN:
    case SDLK_KP_ENTER: {
      if (focus()) return std::nullopt;
      std::optional<SearchField::Jump> to = search_->first_result();
      if (!to) return std::optional<int>();
      jump(*to);
      return frame();
    }
    default:
      return std::nullopt;
  }
}

std::optional<int> App::move_focus(bool backward) {
  focus_ = next_focus(screen_, focus_, backward);
  std::optional<std::size_t> box = focused_box(screen_, focus_);
  if (box) {
    if (float delta = draw::scroll_into_view(screen_, *box); delta != 0) {
      scroll_by(screen_, *screen_.boxes[*box].scroller, delta, scroll_);
    }
  }
  return frame();
}

// The back key closes an interstitial that is up, as a phone's back key does, and reaches the
// app otherwise, through the screen's back button when it has one. Enter and Space tap the
// focused button.
std::optional<int> App::key_down(std::int32_t key, std::uint16_t modifiers) {
  if (std::optional<std::optional<int>> searched = search_key(key)) return *searched;
  switch (key) {
    case SDLK_SLASH:
      if (search_->open()) return std::nullopt;
      return open_search();
    case SDLK_TAB:
      return move_focus((modifiers & KMOD_SHIFT) != 0);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: {
      std::optional<std::size_t> box = focus();
      if (!box) return std::nullopt;
      tap(*box);
      return frame();
    }
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      if (ads_.preview().interstitial) {
        ads_.close_interstitial();
      } else if (std::optional<scene::NodeHandle> tapped = search::press_back(
                     engine_, [this](scene::NodeHandle n) { return looks_.find(n); })) {
        clicks_.push_back(engine_.scene().id(*tapped));
      }
      return frame();
    case SDLK_PAGEDOWN:
    case SDLK_PAGEUP: {
      std::optional<std::size_t> page = main_scroller(screen_);
      if (!page || ads_.preview().interstitial) return std::nullopt;
      float step = std::max(scroll_step, screen_.boxes[*page].clip.h - scroll_step);
      scroll_by(screen_, *page, key == SDLK_PAGEDOWN ? step : -step, scroll_);
      return frame();
    }
    case SDLK_DOWN:
    case SDLK_UP: {
      std::optional<std::size_t> page = main_scroller(screen_);
      if (!page || ads_.preview().interstitial) return std::nullopt;
      scroll_by(screen_, *page, key == SDLK_DOWN ? scroll_step : -scroll_step, scroll_);
      return frame();
    }
    default:
      return std::nullopt;
  }
}

std::optional<std::int64_t> App::frame_deadline() const {
  const std::optional<std::chrono::milliseconds> asked = engine_.frame_asked_within();
  if (!asked) return std::nullopt;
  return last_frame_ms_ + asked->count();
}

std::optional<int> App::frame() {
  last_frame_ms_ = clock_();
  engine_.run_frame();
  if (std::optional<int> code = engine_.exit_code()) {
    out_ << "quit " << *code << '\n';
    return 0;
  }
  // Back from a page opened from the results: the results again, as they were.
  if (!ads_.preview().interstitial) {
    if (std::optional<search::Route> back = search_->back_to_results()) play(*back);
  }
  // The field takes typed text while it shows; a phone raises its keyboard for it.
  if (search_->after_frame()) {
    focus_.reset();
    if (search_->open()) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
    if (text_field_) text_field_(search_->open());
  }
  forget_hidden(engine_.scene(), scroll_);
  if (std::optional<std::pair<scene::NodeHandle, float>> kept = search_->take_scroll()) {
    scroll_[kept->first] = kept->second;
  }
  refresh(false);
  if (learn_search_ahead_) search_->prepare();
  return std::nullopt;
}

// The page is laid out again at the new logical size; scrolled boxes keep their offsets as far
// as their new extent allows.
void App::resize(int pixel_width, int pixel_height) {
  const int width = std::max(1, static_cast<int>(std::lround(pixel_width / viewport_.scale)));
  const int height = std::max(1, static_cast<int>(std::lround(pixel_height / viewport_.scale)));
  if (width == viewport_.width && height == viewport_.height) return;
  viewport_.width = width;
  viewport_.height = height;
  refresh(true);
}

void App::resize_window(int width, int height, float scale) {
  const int pixel_width = static_cast<int>(std::lround(width * scale));
  const int pixel_height = static_cast<int>(std::lround(height * scale));
  SDL_SetWindowSize(window_.window(), pixel_width, pixel_height);
  if (scale == viewport_.scale) return resize(pixel_width, pixel_height);
  // New pixels, maybe at the same logical size: everything is measured and drawn anew.
  viewport_.width = width;
  viewport_.height = height;
  viewport_.scale = scale;
  drawing_->set_scale(scale);
  if (paints_ > 0) refresh(true);
}

void App::set_text_scale(float scale) {
  scale = std::clamp(scale, 1.0f, 2.0f);
  if (scale == viewport_.text_scale) return;
  viewport_.text_scale = scale;
  if (paints_ > 0) refresh(true);
}

draw::Reading App::read() const {
  const draw::Rect window{0, 0, static_cast<float>(viewport_.width),
                          static_cast<float>(viewport_.height)};
  return draw::read_screen(screen_, engine_.scene(), looks_,
                           draw::page_area(ads_.preview(), window));
}

namespace {

std::optional<std::size_t> box_with_id(const draw::Screen& screen, std::string_view id) {
  for (std::size_t i = 0; i < screen.boxes.size(); ++i) {
    if (screen.boxes[i].id == id) return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> App::tap_box(std::string_view id) {
  std::optional<std::size_t> box = focused_box(screen_, std::string(id));
  if (!box) return std::nullopt;
  focus_.reset();
  tap(*box);
  return frame();
}

std::optional<int> App::focus_box(std::string_view id) {
  std::optional<std::size_t> box = box_with_id(screen_, id);
  if (!box) return std::nullopt;
  focus_ = std::string(id);
  if (!focused_box(screen_, focus_)) focus_.reset();
  if (float delta = scroll_into_view(screen_, *box); delta != 0) {
    scroll_by(screen_, *screen_.boxes[*box].scroller, delta, scroll_);
  }
  return frame();
}

std::optional<int> App::scroll_box(std::string_view id, float offset) {
  std::optional<std::size_t> box = box_with_id(screen_, id);
  if (!box || screen_.boxes[*box].scroller != box) return std::nullopt;
  if (!scroll_to(screen_, *box, offset, scroll_)) return std::nullopt;
  return frame();
}

draw::Rect App::on_desktop(const draw::Rect& rect) const {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_.window(), &x, &y);
  const float scale = viewport_.scale;
  return {x + rect.x * scale, y + rect.y * scale, rect.w * scale, rect.h * scale};
}

void App::set_theme(look::Theme theme) {
  if (theme == looks_.theme()) return;
  looks_.set_theme(theme);
  if (paints_ > 0) refresh(false);
}

// Help counts as seen once any of a help box or a call button shows, under no opaque box.
void App::note_screen() {
  if (search_->open()) ads_.pacing().searched();
  auto help = [](const draw::Box& box) {
    return box.look && look::tells_of_help(*box.look) && !box.clip.empty();
  };
  if (std::none_of(screen_.boxes.begin(), screen_.boxes.end(), help)) return;
  const std::vector<bool> hidden = draw::hidden_under_opaque(screen_);
  for (std::size_t i = 0; i < screen_.boxes.size(); ++i) {
    if (help(screen_.boxes[i]) && !hidden[i]) return ads_.pacing().saw_help();
  }
}

// A signal or the window's close button arrive as a quit in the queue.
bool App::quit_waiting() {
  const Uint32 now = SDL_GetTicks();
  if (now - quit_looked_ < quit_look_ms) return false;
  quit_looked_ = now;
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

draw::Screen App::lay_out() {
  return draw::lay_out_live(engine_.scene(), front::buttons_of(engine_), looks_, viewport_,
                            drawing_->measure(), scroll_, ads_.preview(), frames_,
                            [this] { return quit_waiting(); });
}

void App::refresh(bool force) {
  const bool first = paints_ == 0;
  if (first) timings_.end_stage("launch frame");
  try {
    screen_ = lay_out();
  } catch (const draw::LayoutGivenUp&) {
    // The quit is the next event handled; nothing is worth drawing before it.
    return;
  }
  if (first) timings_.end_stage("layout");
  note_screen();
  std::optional<std::size_t> pressed = gesture_.pressed_button(screen_);
  std::optional<std::string> pressed_id;
  if (pressed) pressed_id = screen_.boxes[*pressed].id;
  std::optional<std::size_t> focused = focus();
  if (!focused) focus_.reset();
  if (!force && paints_ > 0 && pressed_id == painted_pressed_ && focus_ == painted_focus_ &&
      same_picture(screen_, painted_))
    return;
  drawing_->paint(screen_, viewport_, pressed, focused);
  if (first) timings_.end_stage("first draw");
  drawing_->present();
  if (first) {
    timings_.end_stage("present");
    if (print_timings_) timings_.print(out_);
  }
  painted_ = screen_;
  painted_pressed_ = pressed_id;
  painted_focus_ = focus_;
  ++paints_;
  if (painted_hook_) painted_hook_(*this);
}

}  // namespace window
