// One frame of a scene with three trackers of the active level page (GameManager, GameManager1
// and DietManagr), with the reader on week 12 so that one tagged page is shown: as filler nodes
// are added, and as the tagged pages go from the 39 week pages to 3,900.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/guide_scene.hpp"

namespace {

constexpr std::size_t week_pages = 39;

void frame(benchmark::State& state) {
  bench::GuideScene guide;
  guide.add_filler(static_cast<std::size_t>(state.range(0)));
  guide.add_tagged_pages(static_cast<std::size_t>(state.range(1)) - week_pages);
  scene::Engine& engine = guide.engine();
  engine.run_frame();
  guide.call("hub", "WeekByWeek_Buttn");
  guide.call("weeks", "Week12Button");
  if (engine.scene().find_shown_with_tag("LevelPannels") != engine.scene().find("week12")) {
    state.SkipWithError("week 12 is not the active level page");
    return;
  }
  for (auto _ : state) engine.run_frame();
  state.counters["nodes"] = static_cast<double>(engine.scene().size());
  if (guide.log().failed()) state.SkipWithError(guide.log().first_error().c_str());
}

BENCHMARK(frame)
    ->ArgNames({"filler", "tagged"})
    ->Args({100, week_pages})
    ->Args({1'000, week_pages})
    ->Args({10'000, week_pages})
    ->Args({100'000, week_pages})
    ->Args({100, 3'900});

}  // namespace
