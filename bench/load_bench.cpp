// Loading a scene file into a fresh engine (reading, resolving and building it), from the sample
// scene of about 10 KB up to about 10 MB. The engine is torn down outside the timed part.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "bench/guide_scene.hpp"
#include "bench/scene_file_maker.hpp"
#include "scenefile/scene_load.hpp"

namespace {

void load(benchmark::State& state) {
  const bench::ScratchSceneFile file(bench::sample_scene_bytes() *
                                     static_cast<std::size_t>(state.range(0)));
  bench::QuietLog log;
  for (auto _ : state) {
    auto engine = std::make_unique<scene::Engine>(log);
    scenefile::load_scene(file.path().string(), *engine);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  const auto bytes = static_cast<std::int64_t>(file.bytes());
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetComplexityN(bytes);
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

// Multiples of the sample's size.
BENCHMARK(load)
    ->ArgName("times_sample")
    ->RangeMultiplier(10)
    ->Range(1, 1'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
