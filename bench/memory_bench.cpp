// Memory per node and per controller in a scene of the guide grown by 100,000 filler nodes,
// reported as counters: the usable bytes of the blocks from operator new, the number of those
// blocks, and the heap in use by glibc's count. Time is not the point here.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "bench/bundled_guide.hpp"
#include "bench/guide_scene.hpp"
#include "bench/heap_counter.hpp"
#include "scene/registry.hpp"
#include "search/scene_search.hpp"

namespace {

constexpr std::size_t filler = 100'000;
constexpr std::size_t controllers_per_class = 1'000;

void report(benchmark::State& state, const bench::HeapUse& before, const bench::HeapUse& after,
            std::size_t count) {
  const auto per = [count](std::size_t from, std::size_t to) {
    return (static_cast<double>(to) - static_cast<double>(from)) / static_cast<double>(count);
  };
  state.counters["new_bytes"] = per(before.new_bytes, after.new_bytes);
  state.counters["new_blocks"] = per(before.new_blocks, after.new_blocks);
  state.counters["heap_bytes"] = per(before.malloc_bytes, after.malloc_bytes);
}

void node(benchmark::State& state) {
  for (auto _ : state) {
    bench::GuideScene guide;
    const bench::HeapUse before = bench::heap_use();
    guide.add_filler(filler);
    const bench::HeapUse after = bench::heap_use();
    report(state, before, after, filler);
  }
}
BENCHMARK(node)->Iterations(1);

void controller(benchmark::State& state, const scene::ClassInfo* cls) {
  for (auto _ : state) {
    bench::GuideScene guide;
    guide.add_filler(filler);
    scene::Engine& engine = guide.engine();
    const scene::NodeHandle holder = *engine.scene().find("filler0");
    const bench::HeapUse before = bench::heap_use();
    for (std::size_t i = 0; i < controllers_per_class; ++i) {
      engine.add_controller(*cls, std::to_string(i), holder);
    }
    const bench::HeapUse after = bench::heap_use();
    report(state, before, after, controllers_per_class);
  }
}

// The search index over the bundled guide, its own copy of the pages' texts included: the heap
// it holds once built.
void search_index(benchmark::State& state) {
  for (auto _ : state) {
    bench::BundledGuide guide;
    search::LookOf look_of = [&guide](scene::NodeHandle n) { return guide.looks.find(n); };
    search::SceneSearch found(guide.engine, look_of, search::budget_for(guide.engine));
    const bench::HeapUse before = bench::heap_use();
    search::Index index(std::vector<search::Page>(found.index().pages()));
    const bench::HeapUse after = bench::heap_use();
    report(state, before, after, 1);
    state.counters["counted_bytes"] = static_cast<double>(index.memory_bytes());
  }
}
BENCHMARK(search_index)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // The registry is complete only once static initialisation is over.
  for (const scene::ClassInfo* cls : scene::Registry::all()) {
    benchmark::RegisterBenchmark(("controller/" + cls->name).c_str(), controller, cls)
        ->Iterations(1);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
