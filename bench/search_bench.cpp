// Search over the bundled guide: building its index from the pages' texts, learning its pages
// (the walk of taps that finds them and their titles, and the index), the window's first opening
// of the search screen, the taps a reader makes to a result, and the results of one keystroke, as
// a reader types a query letter by letter. The index's own count of its bytes is reported beside
// the build; bench/memory_bench.cpp counts the heap it takes.
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bundled_guide.hpp"
#include "bench/window_app.hpp"
#include "draw/resources.hpp"
#include "front/on_screen.hpp"
#include "search/scene_search.hpp"

namespace {

search::LookOf look_of(const bench::BundledGuide& guide) {
  return [&guide](scene::NodeHandle n) { return guide.looks.find(n); };
}

void index_build(benchmark::State& state) {
  bench::BundledGuide guide;
  search::SceneSearch found(guide.engine, look_of(guide), search::budget_for(guide.engine));
  const std::vector<search::Page>& pages = found.index().pages();
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<search::Page> copy = pages;
    state.ResumeTiming();
    search::Index index(std::move(copy));
    bytes = index.memory_bytes();
    benchmark::DoNotOptimize(index);
  }
  state.counters["pages"] = static_cast<double>(pages.size());
  state.counters["index_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(index_build)->Unit(benchmark::kMillisecond);

// What `guide search` does once, and the window once after a frame while the search is closed.
void learn_pages(benchmark::State& state) {
  bench::BundledGuide guide;
  for (auto _ : state) {
    search::SceneSearch found(guide.engine, look_of(guide), search::budget_for(guide.engine));
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(learn_pages)->Unit(benchmark::kMillisecond);

// A window just started, its main menu scrolled to "Search the guide"; the time is the tap on it
// until the search screen is painted, its texts measured and drawn for the first time.
void window_first_search_opening(benchmark::State& state) {
  const draw::Viewport phone{360, 640, 2, 1};
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<bench::WindowApp> window;
    try {
      window = std::make_unique<bench::WindowApp>(phone);
      window->scroll_into_view("main_search_button");
      state.ResumeTiming();
      window->tap("main_search_button");
      state.PauseTiming();
    } catch (const std::exception& problem) {
      state.SkipWithError(problem.what());
      return;
    }
    if (!window->app().screen().find("search_field_text")) {
      state.SkipWithError("the search screen did not open");
      return;
    }
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(window_first_search_opening)->Unit(benchmark::kMillisecond)->Iterations(20);

// The taps a reader makes from the search screen, opened over the launch screen, to the page of
// week 40, four screens away: what a tap on that result walks, by the layout's hit test with the
// fonts measured already.
void route_to_a_result(benchmark::State& state) {
  bench::BundledGuide guide;
  guide.tap("main_search_button");
  draw::Resources resources(1, std::nullopt);
  const draw::Viewport viewport;
  search::LookAtScreen look = [&](const scene::Engine& e) {
    front::OnScreen s = front::on_screen(e, guide.looks, viewport, resources, {});
    return search::OnScreen{std::move(s.tappable), std::move(s.seen)};
  };
  search::SceneSearch found(guide.engine, look_of(guide), search::budget_for(guide.engine));
  const std::vector<search::Page>& pages = found.index().pages();
  std::size_t page = 0;
  while (page < pages.size() && pages[page].id != "week_page_39") ++page;
  if (page == pages.size()) {
    state.SkipWithError("no page week_page_39");
    return;
  }
  std::size_t taps = 0;
  for (auto _ : state) {
    found.forget_routes();
    std::optional<search::Route> route = found.route(page, look, search::budget_for(guide.engine));
    if (!route) {
      state.SkipWithError("no route to week 40");
      return;
    }
    taps = route->taps.size();
  }
  state.counters["taps"] = static_cast<double>(taps);
}
BENCHMARK(route_to_a_result)->Unit(benchmark::kMillisecond);

// Each prefix of `query` in turn, as the keystrokes give them: the time is per keystroke.
void typing(benchmark::State& state, const std::string& query) {
  bench::BundledGuide guide;
  search::SceneSearch found(guide.engine, look_of(guide), search::budget_for(guide.engine));
  std::size_t keystrokes = 0;
  for (auto _ : state) {
    for (std::size_t n = 1; n <= query.size(); ++n) {
      benchmark::DoNotOptimize(found.index().find(query.substr(0, n)));
    }
    keystrokes += query.size();
  }
  state.counters["per_keystroke"] = benchmark::Counter(
      static_cast<double>(keystrokes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(typing, whooping_cough_jab, std::string("whooping cough jab"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(typing, can_i_eat_smoked_salmon, std::string("can i eat smoked salmon"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(typing, week_13, std::string("week 13"))->Unit(benchmark::kMicrosecond);

// The slowest keystroke there is: a word with no match, which is compared with every word of the
// guide for its correction, and the closest words found for the "no results" line.
void no_match(benchmark::State& state) {
  bench::BundledGuide guide;
  search::SceneSearch found(guide.engine, look_of(guide), search::budget_for(guide.engine));
  for (auto _ : state) {
    benchmark::DoNotOptimize(found.index().find("contractoins "));
    benchmark::DoNotOptimize(found.index().closest_words("contractoins "));
  }
}
BENCHMARK(no_match)->Unit(benchmark::kMicrosecond);

}  // namespace
