// What one tap costs: each kind of handler on the guide's scene, called through the engine as a
// click delivers it. Two handlers alternate, so that every call changes the states it sets; a
// handler paired with itself finds every state already set. The argument is the number of filler
// nodes added to the scene: a handler's cost should not depend on it.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string_view>

#include "bench/guide_scene.hpp"

namespace {

void alternate(benchmark::State& state, std::string_view id, std::string_view first,
               std::string_view second) {
  bench::GuideScene guide;
  guide.add_filler(static_cast<std::size_t>(state.range(0)));
  scene::Engine& engine = guide.engine();
  // Start hooks, then the reader on week 12, found by the next frame as the active level page.
  engine.run_frame();
  guide.call("hub", "WeekByWeek_Buttn");
  guide.call("weeks", "Week12Button");
  engine.run_frame();

  scene::Controller& target = guide.controller(id);
  const std::array handlers{&guide.handler(id, first), &guide.handler(id, second)};
  std::size_t calls = 0;
  for (auto _ : state) engine.call(target, *handlers[calls++ & 1]);
  if (guide.log().failed()) state.SkipWithError(guide.log().first_error().c_str());
}

void sizes(benchmark::internal::Benchmark* b) { b->ArgName("filler")->Arg(0)->Arg(100'000); }

BENCHMARK_CAPTURE(alternate, hub_category, "hub", "WeekByWeek_Buttn", "Parental_Care_Buttn")
    ->Apply(sizes);
BENCHMARK_CAPTURE(alternate, hub_home_again, "hub", "BackToHome_Button", "BackToHome_Button")
    ->Apply(sizes);
BENCHMARK_CAPTURE(alternate, hub_category_then_home, "hub", "ChildBirth_Button",
                  "BackToHome_Button")
    ->Apply(sizes);
BENCHMARK_CAPTURE(alternate, week, "weeks", "Week5Button", "Week12Button")->Apply(sizes);
BENCHMARK_CAPTURE(alternate, week_back_again, "weeks", "BackButton", "BackButton")->Apply(sizes);
BENCHMARK_CAPTURE(alternate, week_then_back, "weeks", "Week12Button", "BackButton")->Apply(sizes);
BENCHMARK_CAPTURE(alternate, diet_category, "diet", "One_Buttn", "Four_Button")->Apply(sizes);
BENCHMARK_CAPTURE(alternate, side_button_one_again, "side", "Button_One", "Button_One")
    ->Apply(sizes);
BENCHMARK_CAPTURE(alternate, side_button_one_then_two, "side", "Button_One", "Button_Two")
    ->Apply(sizes);

}  // namespace
