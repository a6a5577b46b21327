// Drawing the bundled guide's heaviest screen (week 32 over the week index) at 720 x 1280
// (360 x 640 logical, scale 2) in software: its layout from the wrap cache, a redraw from the
// caches, a first draw with the page's text neither wrapped nor rasterised yet, and a tap in the
// window front end on the dummy video driver until the new page is painted.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench/bundled_guide.hpp"
#include "bench/guide_scene.hpp"
#include "bench/window_app.hpp"
#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "draw/offscreen.hpp"
#include "draw/painter.hpp"
#include "draw/resources.hpp"
#include "front/scene_looks.hpp"
#include "scenefile/scene_load.hpp"

namespace {

const char* const guide_file = GUIDE_BUNDLED_SCENE;
const draw::Viewport phone{360, 640, 2, 1};
// What bench/heaviest-screen.script clicks.
constexpr std::array heaviest_road{"main_guide_button", "week_by_week_button", "week_button_31"};

// The guide with the reader on the heaviest screen.
struct HeaviestScreen : bench::BundledGuide {
  HeaviestScreen() {
    for (const char* id : heaviest_road) tap(id);
  }
  draw::Screen lay_out(draw::Measure& measure) const {
    return draw::lay_out(engine.scene(), front::buttons_of(engine), looks, phone, measure,
                         draw::ScrollOffsets{}, draw::AdPreview{});
  }
};

// Every text of the page already wrapped: what each repaint after a tap lays out.
void page_layout_cached(benchmark::State& state) {
  HeaviestScreen page;
  draw::Resources resources(phone.scale, std::nullopt);
  page.lay_out(resources);
  for (auto _ : state) benchmark::DoNotOptimize(page.lay_out(resources));
  state.counters["boxes"] = static_cast<double>(page.lay_out(resources).boxes.size());
}
BENCHMARK(page_layout_cached)->Unit(benchmark::kMillisecond);

// The page painted again as it stands, every text's texture in the cache (a window exposed).
void page_redraw_cached(benchmark::State& state) {
  HeaviestScreen page;
  draw::Canvas canvas(static_cast<int>(phone.width * phone.scale),
                      static_cast<int>(phone.height * phone.scale));
  draw::Resources resources(phone.scale, std::nullopt);
  draw::Painter painter(canvas.renderer(), resources);
  const draw::Screen screen = page.lay_out(resources);
  painter.paint(screen, phone);
  SDL_RenderFlush(canvas.renderer());
  for (auto _ : state) {
    painter.paint(screen, phone);
    SDL_RenderFlush(canvas.renderer());
  }
  state.counters["textures"] = static_cast<double>(painter.textures().size());
}
BENCHMARK(page_redraw_cached)->Unit(benchmark::kMillisecond);

// The page laid out and painted with empty wrap and texture caches, so every text is measured,
// wrapped and rasterised. The fonts are open and have drawn the start screen, as they have by
// the time a reader opens a page.
void page_first_draw(benchmark::State& state) {
  HeaviestScreen page;
  draw::Canvas canvas(static_cast<int>(phone.width * phone.scale),
                      static_cast<int>(phone.height * phone.scale));
  draw::Resources resources(phone.scale, std::nullopt);
  {
    bench::BundledGuide start;
    draw::Painter(canvas.renderer(), resources)
        .paint(draw::lay_out(start.engine.scene(), front::buttons_of(start.engine), start.looks,
                             phone, resources, {}, {}),
               phone);
  }
  for (auto _ : state) {
    state.PauseTiming();
    resources.wrap_cache().clear();
    auto painter = std::make_unique<draw::Painter>(canvas.renderer(), resources);
    state.ResumeTiming();
    painter->paint(page.lay_out(resources), phone);
    SDL_RenderFlush(canvas.renderer());
    state.PauseTiming();
    painter.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(page_first_draw)->Unit(benchmark::kMillisecond);

// The window front end on the heaviest screen; each iteration taps the page's "next week" and
// then, on week 33, its "previous week": a press painted pressed, a release that runs the
// handler, a frame, the layout and the paint of the other page into the window's framebuffer.
// Both pages' texts are in the caches after the first round, as for a reader going back and forth.
class TappedApp : public bench::WindowApp {
 public:
  TappedApp() : WindowApp(phone) {
    let_the_banner_load();
    for (const char* id : heaviest_road) {
      scroll_into_view(id);
      tap(id);
    }
  }
};

void tap_to_redraw(benchmark::State& state) {
  std::unique_ptr<TappedApp> window;
  try {
    window = std::make_unique<TappedApp>();
  } catch (const std::exception& problem) {
    state.SkipWithError(problem.what());
    return;
  }
  const std::array buttons{"week_page_31_next", "week_page_32_prev"};
  const int paints_before = window->app().paints();
  std::size_t taps = 0;
  for (auto _ : state) window->tap(buttons[taps++ & 1]);
  state.counters["paints_per_tap"] =
      static_cast<double>(window->app().paints() - paints_before) / static_cast<double>(taps);
}
BENCHMARK(tap_to_redraw)->Unit(benchmark::kMillisecond);

}  // namespace
