// Search over the bundled guide: building its index from the pages' texts, the walk of the taps
// that reach each page (with the pages and titles it gives), and the results of one keystroke,
// as a reader types a query letter by letter. The index's own count of its bytes is reported
// beside the build; bench/memory_bench.cpp counts the heap it takes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bundled_guide.hpp"
#include "search/scene_search.hpp"

namespace {

// As the window's results list shows them.
constexpr std::size_t results_shown = 20;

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

void walk_and_index(benchmark::State& state) {
  bench::BundledGuide guide;
  for (auto _ : state) {
    search::SceneSearch found(guide.engine, look_of(guide), search::budget_for(guide.engine));
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(walk_and_index)->Unit(benchmark::kMillisecond);

// Each prefix of `query` in turn, as the keystrokes give them: the time is per keystroke.
void typing(benchmark::State& state, const std::string& query) {
  bench::BundledGuide guide;
  search::SceneSearch found(guide.engine, look_of(guide), search::budget_for(guide.engine));
  std::size_t keystrokes = 0;
  for (auto _ : state) {
    for (std::size_t n = 1; n <= query.size(); ++n) {
      benchmark::DoNotOptimize(found.index().find(query.substr(0, n), results_shown));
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
// guide for near spellings, and the closest words found for the "no results" line.
void no_match(benchmark::State& state) {
  bench::BundledGuide guide;
  search::SceneSearch found(guide.engine, look_of(guide), search::budget_for(guide.engine));
  for (auto _ : state) {
    benchmark::DoNotOptimize(found.index().find("contractoins ", results_shown));
    benchmark::DoNotOptimize(found.index().closest_words("contractoins "));
  }
}
BENCHMARK(no_match)->Unit(benchmark::kMicrosecond);

}  // namespace
