// The browser front end: the bundled guide in a canvas that fills the page, driven from the
// browser's frame callback. Each callback handles the pending events and lets the app repaint
// when the picture changed; the page's history turns the browser's Back into the app's back key.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

#include "look/link.hpp"
#include "web/download_calendar.hpp"
#include "web/idb_details.hpp"
#include "web/mirror_bridge.hpp"
#include "window/app.hpp"

namespace {

std::unique_ptr<web::IdbDetails> details;
web::DownloadCalendar calendar;
std::unique_ptr<window::App> app;
int reported_paints = 0;
// Input events the app has handled, and of them the ends of gestures (a release, a key), so that
// a driver of the page knows when its input was taken rather than guessing from the time.
int inputs = 0;
int gesture_ends = 0;
int reported_inputs = 0;
// Set by the browser when the page changes size or pixel ratio (a phone turned, a window resized,
// a browser zoomed).
bool page_resized = false;

std::int64_t steady_milliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void count_input(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONUP:
      // SDL's copy of a touch as a mouse, which the finger's own release counts already.
      if (event.button.which != SDL_TOUCH_MOUSEID) ++gesture_ends;
      break;
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
      ++gesture_ends;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_KEYUP:
      break;
    default:
      return;
  }
  ++inputs;
}

// Tells the page how many paints the canvas has had, and how long the callback that made the
// last one took since `began` (performance.now() milliseconds), and mirrors the screen unless
// `mirror` is false; and the input taken so far.
void report(double began, bool mirror = true) {
  if (app->paints() != reported_paints) {
    reported_paints = app->paints();
    EM_ASM({ guidePage.painted($0, $1); }, reported_paints, emscripten_get_now() - began);
    if (mirror) web::update_mirror();
  }
  if (inputs != reported_inputs) {
    reported_inputs = inputs;
    EM_ASM({ guidePage.took($0, $1); }, inputs, gesture_ends);
  }
}

// The app has ended: the window goes, and the page says what a page cannot do itself.
void finish(int status) {
  emscripten_cancel_main_loop();
  web::follow_app(nullptr, {});
  app.reset();
  EM_ASM({ guidePage.closed($0); }, status);
}

// The page's CSS size in logical pixels, and its pixels per logical pixel.
draw::Viewport page_viewport() {
  double width = 0, height = 0;
  emscripten_get_element_css_size("#canvas", &width, &height);
  float scale = static_cast<float>(emscripten_get_device_pixel_ratio());
  draw::Viewport viewport;
  viewport.width = static_cast<int>(std::floor(width));
  viewport.height = static_cast<int>(std::floor(height));
  viewport.scale = scale > 0 ? scale : 1;
  return viewport;
}

void frame_callback() {
  const double began = emscripten_get_now();
  try {
    if (page_resized) {
      page_resized = false;
      const draw::Viewport page = page_viewport();
      app->resize_window(page.width, page.height, page.scale);
    }
    std::optional<int> status;
    SDL_Event event;
    while (!status && SDL_PollEvent(&event)) {
      count_input(event);
      status = app->handle(event);
    }
    // The ad preview's timer, which the desktop's loop waits on with the events.
    if (std::optional<std::int64_t> deadline = app->ads().next_deadline()) {
      if (!status && steady_milliseconds() >= *deadline) status = app->ads_due();
    }
    // A running time on screen, such as the contraction timer's, which asks for its frames.
    if (std::optional<std::int64_t> deadline = app->frame_deadline()) {
      if (!status && steady_milliseconds() >= *deadline) status = app->frame_due();
    }
    std::fflush(stdout);
    if (status) return finish(*status);
    report(began);
  } catch (const std::exception& problem) {
    std::fprintf(stderr, "guide: %s\n", problem.what());
    finish(2);
  }
}

}  // namespace

// The browser's Back, as the app's back key; called by the page on each popstate.
extern "C" EMSCRIPTEN_KEEPALIVE void guide_back() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = SDLK_AC_BACK;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&event);
}

// The search field's text from the page's hidden input element, whole, at each change;
// `composing` while a composition (an accent, a phone's suggestion) is under way.
extern "C" EMSCRIPTEN_KEEPALIVE void guide_search_text(const char* text, int composing) {
  if (!app) return;
  try {
    if (std::optional<int> status = app->search_text(text, composing != 0)) finish(*status);
  } catch (const std::exception& problem) {
    std::fprintf(stderr, "guide: %s\n", problem.what());
    finish(2);
  }
}

// The page's pixel ratio changed without a resize (a window moved to another screen); called by
// the page.
extern "C" EMSCRIPTEN_KEEPALIVE void guide_pixel_ratio_changed() { page_resized = true; }

// The phone's light or dark setting, on each change of it; called by the page.
extern "C" EMSCRIPTEN_KEEPALIVE void guide_theme(int dark) {
  if (app) app->set_theme(dark ? look::Theme::dark : look::Theme::light);
}

int main() {
  web::load_details();
  return 0;
}

namespace {

// Set by the start's first piece: whether the app draws in software, the browser's WebGL being
// drawn by the CPU itself.
bool software_drawing = false;

window::AppOptions start_options() {
  window::AppOptions options;
  options.store = details.get();
  options.calendar = &calendar;
  // The phone's keyboard comes up for a real input element, which the page keeps out of sight.
  options.text_field = [](bool open) { EM_ASM({ guidePage.textField($0); }, open); };
  options.theme =
      EM_ASM_INT({ return guidePage.prefersDark(); }) ? look::Theme::dark : look::Theme::light;
  options.scene = "/content/guide.scene";
  options.viewport = page_viewport();
  options.viewport.text_scale =
      static_cast<float>(EM_ASM_DOUBLE({ return guideMirror.textScale(); }));
  options.renderer = software_drawing ? window::RendererKind::software
                                      : window::RendererKind::accelerated_or_software;
  options.resizable = false;
  options.learn_search_ahead = false;
  // The page opens the dialer for a tel: link and a new tab for a web page.
  options.open_link = [](const std::string& link) {
    if (!look::link_fault(link)) EM_ASM({ guidePage.openLink(UTF8ToString($0)); }, link.c_str());
  };
  return options;
}

// The app is on screen: from now on the browser's frames drive it.
void started() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false,
                                 [](int, const EmscriptenUiEvent*, void*) -> EM_BOOL {
                                   page_resized = true;
                                   return EM_FALSE;
                                 });
  emscripten_set_main_loop(frame_callback, 0, false);
}

// The start in pieces, each a task of its own with the browser's turn between them, so that no
// piece keeps the page from painting (the poster) or from taking input for long: the choice of
// renderer, the window and its renderer, the fonts, the compiled scene read, then built with its
// looks and images, its first screen measured, the first frame, and the screen mirrored for a
// screen reader.
int next_piece = 0;

void start_piece(void*) {
  const double began = emscripten_get_now();
  const int piece = next_piece++;
  try {
    switch (piece) {
      case 0:
        software_drawing = EM_ASM_INT({ return guidePage.webglOnCpu(); }) != 0;
        break;
      case 1:
        app = std::make_unique<window::App>(start_options(), console::Out(stdout),
                                            steady_milliseconds, window::StartInPieces{});
        web::follow_app(app.get(), finish);
        break;
      case 2:
        app->load_fonts();
        break;
      case 3:
        app->read_compiled_scene();
        break;
      case 4:
        app->build_scene();
        break;
      case 5:
        app->measure_first_screen();
        break;
      case 6: {
        std::optional<int> status = app->start();
        std::fflush(stdout);
        if (status) {
          EM_ASM({ guidePage.piece($0, $1); }, piece, emscripten_get_now() - began);
          return finish(*status);
        }
        report(began, false);
        break;
      }
      default:
        web::update_mirror();
        EM_ASM({ guidePage.piece($0, $1); }, piece, emscripten_get_now() - began);
        return started();
    }
  } catch (const std::exception& problem) {
    std::fprintf(stderr, "guide: %s\n", problem.what());
    web::follow_app(nullptr, {});
    app.reset();
    EM_ASM({ guidePage.closed(2); });
    return;
  }
  EM_ASM({ guidePage.piece($0, $1); }, piece, emscripten_get_now() - began);
  emscripten_async_call(start_piece, nullptr, 0);
}

}  // namespace

// The reader's details are in place: the app starts.
extern "C" EMSCRIPTEN_KEEPALIVE void guide_details_loaded() {
  details = std::make_unique<web::IdbDetails>();
  start_piece(nullptr);
}
