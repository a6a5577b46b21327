// Any text given to the scene-file loader is either rejected with a SceneError or read, built
// into an engine, its images checked, and laid out and painted with the real font on a software
// renderer at a few window sizes and both text scales; then each button is clicked and the page
// laid out and painted again. None of it may crash, report a sanitizer error or leak.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draw/images.hpp"
#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "draw/offscreen.hpp"
#include "draw/painter.hpp"
#include "draw/resources.hpp"
#include "front/scene_looks.hpp"
#include "scene/engine.hpp"
#include "scenefile/scene_file.hpp"
#include "scenefile/scene_load.hpp"

namespace {

class NullLog final : public scene::LogSink {
 public:
  void info(std::string_view) override {}
  void error(std::string_view, std::string_view, std::string_view) override {}
};

// Opened once: fontconfig's search is far slower than one input.
std::string font_file;

void lay_out_and_paint(const scene::Engine& engine, const draw::Looks& looks,
                       const draw::Viewport& viewport, draw::Resources& resources) {
  resources.set_scale(viewport.scale);
  draw::Screen screen =
      draw::lay_out(engine.scene(), front::buttons_of(engine), looks, viewport, resources, {}, {});
  draw::ScrollOffsets scrolled;
  for (const draw::Box& box : screen.boxes) {
    if (box.node && box.scroll_max > 0) scrolled[*box.node] = box.scroll_max;
  }
  draw::Canvas canvas(static_cast<int>(viewport.width * viewport.scale),
                      static_cast<int>(viewport.height * viewport.scale));
  draw::Painter painter(canvas.renderer(), resources);
  std::optional<std::size_t> first;
  if (!screen.boxes.empty()) first = 0;
  painter.paint(screen, viewport, {.pressed = first, .focus = first});
  // Scrolled to the end of every scroller.
  if (!scrolled.empty()) {
    screen = draw::lay_out(engine.scene(), front::buttons_of(engine), looks, viewport, resources,
                           scrolled, {.interstitial = true});
    painter.paint(screen, viewport);
  }
  SDL_RenderFlush(canvas.renderer());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  draw::Fonts fonts;
  font_file = fonts.file(look::Weight::regular);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  scenefile::SceneDesc desc;
  try {
    // As if beside the PNG seeds (fuzz/run.sh runs from the repository's root), so that
    // images can be found.
    desc = scenefile::read_scene_text(text, "fuzz/seeds/fuzz.yaml");
  } catch (const scenefile::SceneError&) {
    return 0;
  }
  NullLog log;
  scene::Engine engine(log);
  draw::Resources resources(1, font_file);
  try {
    scenefile::resolve(desc, engine);
    front::check_images(desc, resources.images());
  } catch (const scenefile::SceneError&) {
    return 0;
  }
  scenefile::build(desc, engine);
  draw::Looks looks;
  front::attach_looks(desc, engine.scene(), looks);
  engine.run_frame();

  const draw::Viewport viewports[] = {
      {360, 640, 1, 1}, {360, 640, 1, 2}, {120, 120, 2, 2}, {1024, 200, 1, 1}};
  for (const draw::Viewport& v : viewports) lay_out_and_paint(engine, looks, v, resources);

  std::vector<scene::NodeHandle> buttons;
  engine.scene().visit([&](scene::NodeHandle n) {
    if (engine.is_button(n)) buttons.push_back(n);
  });
  // The first few: each click is a layout and a paint.
  if (buttons.size() > 8) buttons.resize(8);
  for (scene::NodeHandle b : buttons) {
    engine.click(b);
    engine.run_frame();
    if (engine.exit_code()) break;
    looks.forget_dead(engine.scene());
    lay_out_and_paint(engine, looks, viewports[1], resources);
  }
  return 0;
}
