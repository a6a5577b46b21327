#include "web/mirror_bridge.hpp"

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "window/mirror_json.hpp"

namespace web {
namespace {

window::App* followed = nullptr;
std::function<void(int)> finish_app;
std::string sent;

// A call of the mirror's, with what it ends in: the app quitting, or failing.
template <class Call>
void from_page(Call call) {
  if (!followed) return;
  try {
    std::optional<int> status = call(*followed);
    std::fflush(stdout);
    if (status) return finish_app(*status);
    update_mirror();
  } catch (const std::exception& problem) {
    std::fprintf(stderr, "guide: %s\n", problem.what());
    finish_app(2);
  }
}

}  // namespace

void follow_app(window::App* app, std::function<void(int)> finish) {
  followed = app;
  finish_app = std::move(finish);
  sent.clear();
  if (!app) EM_ASM({ guideMirror.clear(); });
}

void update_mirror() {
  if (!followed) return;
  std::string json = window::mirror_json(followed->screen(), followed->read(), followed->focus());
  if (json == sent) return;
  sent = std::move(json);
  EM_ASM({ guideMirror.update(UTF8ToString($0)); }, sent.c_str());
}

}  // namespace web

// A mirror element activated (a screen reader's double tap, Enter, a click).
extern "C" EMSCRIPTEN_KEEPALIVE void guide_tap_box(const char* id) {
  web::from_page([id](window::App& app) { return app.tap_box(id); });
}

// A mirror element took the focus.
extern "C" EMSCRIPTEN_KEEPALIVE void guide_focus_box(const char* id) {
  web::from_page([id](window::App& app) { return app.focus_box(id); });
}

// A mirror's scrolling element was scrolled (a screen reader bringing an element into view).
extern "C" EMSCRIPTEN_KEEPALIVE void guide_scroll_box(const char* id, double offset) {
  web::from_page(
      [id, offset](window::App& app) { return app.scroll_box(id, static_cast<float>(offset)); });
}

// The browser's text size, as a multiple of its usual one.
extern "C" EMSCRIPTEN_KEEPALIVE void guide_text_scale(double scale) {
  web::from_page([scale](window::App& app) -> std::optional<int> {
    app.set_text_scale(static_cast<float>(scale));
    return std::nullopt;
  });
}
