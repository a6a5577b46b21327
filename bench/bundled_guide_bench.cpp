// The bundled guide (content/guide.yaml) as a reader starts it: each stage of the start on its own
// (scene load from the YAML and from the compiled form, font load, layout and first draw of the
// start screen), then the taps a reader makes
// first and a frame, on the guide with all its content loaded.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "bench/bundled_guide.hpp"
#include "bench/guide_scene.hpp"
#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "draw/offscreen.hpp"
#include "draw/painter.hpp"
#include "draw/resources.hpp"
#include "drawn/compile_command.hpp"
#include "front/scene_looks.hpp"
#include "scenefile/compiled_scene.hpp"
#include "scenefile/scene_load.hpp"

namespace {

const char* const guide_file = GUIDE_BUNDLED_SCENE;

// The guide on its start screen, its handlers callable by controller and name.
struct LoadedGuide : bench::BundledGuide {
  scene::Controller& controller(std::string_view id) {
    scene::Controller* c = engine.find_controller(id);
    if (!c) throw std::runtime_error("the bundled guide has no controller " + std::string(id));
    return *c;
  }
  const scene::HandlerInfo& handler(std::string_view id, std::string_view name) {
    const scene::HandlerInfo* h = controller(id).class_info().handler(name);
    if (!h) throw std::runtime_error("no handler " + std::string(name));
    return *h;
  }
  void call(std::string_view id, std::string_view name) {
    engine.call(controller(id), handler(id, name));
  }
};

void load_bundled_guide(benchmark::State& state) {
  bench::QuietLog log;
  for (auto _ : state) {
    auto engine = std::make_unique<scene::Engine>(log);
    scenefile::SceneDesc desc = scenefile::load_scene(guide_file, *engine);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(guide_file));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(load_bundled_guide)->Unit(benchmark::kMillisecond);

// The bundled guide compiled once (guide compile) into a file of the temporary folder.
const std::string& compiled_guide() {
  static const std::string path = [] {
    std::string file = (std::filesystem::temp_directory_path() / "guide-bench.scene").string();
    std::ostringstream quiet;
    if (drawn::compile(guide_file, file, quiet, quiet) != 0) {
      throw std::runtime_error("the bundled guide does not compile: " + quiet.str());
    }
    return file;
  }();
  return path;
}

// The same scene from its compiled form: read, resolve and build, as load_bundled_guide.
void load_bundled_guide_compiled(benchmark::State& state) {
  bench::QuietLog log;
  const std::string& file = compiled_guide();
  for (auto _ : state) {
    auto engine = std::make_unique<scene::Engine>(log);
    scenefile::SceneDesc desc = scenefile::load_compiled_scene(file, *engine);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(file));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(load_bundled_guide_compiled)->Unit(benchmark::kMillisecond);

// Both forms as the app brings a scene in, the looks attached and the images decoded: from the
// YAML and the PNG files beside it, or from the compiled file alone.
void scene_with_looks(benchmark::State& state, bool compiled) {
  bench::QuietLog log;
  for (auto _ : state) {
    auto engine = std::make_unique<scene::Engine>(log);
    auto images = std::make_unique<draw::Images>();
    auto looks = std::make_unique<draw::Looks>();
    if (compiled) {
      scenefile::SceneDesc desc = scenefile::load_compiled_scene(compiled_guide(), *engine);
      front::add_compiled_looks(desc, engine->scene(), *images, *looks);
    } else {
      front::load_with_looks(guide_file, *engine, *images, *looks);
    }
    state.PauseTiming();
    looks.reset();
    images.reset();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(scene_with_looks, yaml, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scene_with_looks, compiled, true)->Unit(benchmark::kMillisecond);

// fontconfig's match and the three faces opened at the body size.
void start_fonts(benchmark::State& state) {
  for (auto _ : state) draw::Resources resources(1, std::nullopt);
}
BENCHMARK(start_fonts)->Unit(benchmark::kMillisecond);

const draw::Viewport start_viewport{360, 640, 1, 1};

// The start screen laid out with fresh resources, so that every text is measured and wrapped.
void start_layout(benchmark::State& state) {
  LoadedGuide guide;
  for (auto _ : state) {
    state.PauseTiming();
    auto resources = std::make_unique<draw::Resources>(1, std::nullopt);
    state.ResumeTiming();
    draw::Screen screen =
        draw::lay_out(guide.engine.scene(), front::buttons_of(guide.engine), guide.looks,
                      start_viewport, *resources, draw::ScrollOffsets{}, draw::AdPreview{});
    benchmark::DoNotOptimize(screen);
    state.PauseTiming();
    resources.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(start_layout)->Unit(benchmark::kMillisecond);

// The start screen drawn with a fresh painter (no texture yet) into a software surface.
void start_first_draw(benchmark::State& state) {
  LoadedGuide guide;
  draw::Resources resources(1, std::nullopt);
  const draw::Screen screen =
      draw::lay_out(guide.engine.scene(), front::buttons_of(guide.engine), guide.looks,
                    start_viewport, resources, draw::ScrollOffsets{}, draw::AdPreview{});
  draw::Canvas canvas(start_viewport.width, start_viewport.height);
  for (auto _ : state) {
    auto painter = std::make_unique<draw::Painter>(canvas.renderer(), resources);
    painter->paint(screen, start_viewport);
    SDL_RenderFlush(canvas.renderer());
    state.PauseTiming();
    painter.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(start_first_draw)->Unit(benchmark::kMillisecond);

// Two handlers in turn, so that every call changes the states it sets. The reader is in the
// pregnancy guide on week 12 first, which a frame finds as the active level page.
void bundled_tap(benchmark::State& state, std::string_view id, std::string_view first,
                 std::string_view second) {
  LoadedGuide guide;
  guide.call("hub", "GuideMainButton");
  guide.call("hub", "WeekByWeek_Buttn");
  guide.call("weeks", "Week12Button");
  guide.engine.run_frame();
  scene::Controller& target = guide.controller(id);
  const std::array handlers{&guide.handler(id, first), &guide.handler(id, second)};
  std::size_t calls = 0;
  for (auto _ : state) guide.engine.call(target, *handlers[calls++ & 1]);
  if (guide.log.failed()) state.SkipWithError(guide.log.first_error().c_str());
}
BENCHMARK_CAPTURE(bundled_tap, category, "hub", "WeekByWeek_Buttn", "Parental_Care_Buttn");
BENCHMARK_CAPTURE(bundled_tap, week, "weeks", "Week5Button", "Week12Button");
BENCHMARK_CAPTURE(bundled_tap, home_again, "hub", "BackToHome_Button", "BackToHome_Button");
BENCHMARK_CAPTURE(bundled_tap, category_then_home, "hub", "ChildBirth_Button", "BackToHome_Button");

void bundled_frame(benchmark::State& state) {
  LoadedGuide guide;
  guide.call("hub", "GuideMainButton");
  guide.call("hub", "WeekByWeek_Buttn");
  guide.call("weeks", "Week12Button");
  for (auto _ : state) guide.engine.run_frame();
  if (guide.log.failed()) state.SkipWithError(guide.log.first_error().c_str());
}
BENCHMARK(bundled_frame);

}  // namespace
