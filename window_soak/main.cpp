// guide_window_soak [--events N] [--seed S] [--scene FILE]: N random window events (10^4 by
// default) in runs of at most 2000, each run a new window at the next size and text scale (the
// window takes no resize), checking after each event the layout and that a headless replay of
// the same clicks shows the same nodes; then that the heap, counted after each run, stays flat.
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "scene/engine.hpp"
#include "scenefile/scene_load.hpp"
#include "soak/heap.hpp"
#include "window_soak/soak_run.hpp"

namespace {

constexpr std::uint64_t events_per_run = 2000;
// Runs before this share are warm-up; later heap samples may pass the warm-up's highest by the
// slack only.
constexpr std::size_t warm_up_share = 5;
constexpr std::size_t slack_bytes = 64 << 10;

// Phone portrait and landscape, a small and a large desktop window, at pixel scales 1 and 2,
// each at text scales 1, 1.5 and 2.
const draw::Viewport sizes[] = {
    {360, 640, 1, 1},    {640, 360, 1, 1.5f}, {320, 480, 2, 1.5f},  {1280, 800, 1, 1},
    {412, 915, 2, 1.5f}, {360, 640, 1, 2},    {768, 1024, 1, 1.5f}, {360, 585, 1, 1},
};

std::size_t malloc_bytes() { return mallinfo2().uordblks; }

std::string status_line(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return line.substr(std::strlen(field));
  }
  return " unknown";
}

bool loads(const std::string& scene) {
  try {
    class Quiet final : public scene::LogSink {
     public:
      void info(std::string_view) override {}
      void error(std::string_view, std::string_view, std::string_view) override {}
    } log;
    scene::Engine engine(log);
    scenefile::load_scene(scene, engine);
    return true;
  } catch (const std::exception& problem) {
    std::cout << "not the scene: " << problem.what() << '\n';
    return false;
  }
}

// The highest sample after the warm-up against the highest before it.
bool flat(const std::vector<std::size_t>& samples, const char* what) {
  std::size_t warm = std::max<std::size_t>(1, samples.size() / warm_up_share);
  std::size_t warm_max = 0, later_max = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    (i < warm ? warm_max : later_max) = std::max(i < warm ? warm_max : later_max, samples[i]);
  }
  std::cout << what << " after each run: first " << samples.front() << ", last " << samples.back()
            << ", highest in the warm-up " << warm_max << ", after it " << later_max << '\n';
  if (samples.size() > warm && later_max > warm_max + slack_bytes) {
    std::cout << "FAIL: " << what << " grew past the warm-up's highest by more than " << slack_bytes
              << " bytes\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t events = 10000;
  std::uint64_t seed = std::random_device{}();
  std::vector<std::string> scenes = {GUIDE_SOURCE_DIR "/content/guide.yaml",
                                     GUIDE_SOURCE_DIR "/tests/window/data/window.yaml"};
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    if (name == "--events") {
      events = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (name == "--seed") {
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (name == "--scene") {
      scenes = {argv[i + 1]};
    } else {
      std::cerr << "usage: guide_window_soak [--events N] [--seed S] [--scene FILE]\n";
      return 2;
    }
  }
  if (argc % 2 == 0) {
    std::cerr << "usage: guide_window_soak [--events N] [--seed S] [--scene FILE]\n";
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string scene;
  for (const std::string& candidate : scenes) {
    if (loads(candidate)) {
      scene = candidate;
      break;
    }
  }
  if (scene.empty()) return 2;
  std::cout << "seed " << seed << "\nscene " << scene << std::endl;

  std::mt19937_64 random(seed);
  window_soak::Counts counts;
  std::vector<std::size_t> heap, mallocs;
  std::size_t runs = 0;
  window::App::CacheSizes first_caches, last_caches, most;
  std::size_t start_heap = soak::live_heap_bytes(), start_malloc = malloc_bytes();
  while (counts.events < events) {
    const draw::Viewport& v = sizes[runs % std::size(sizes)];
    window_soak::RunResult r = window_soak::run(
        scene, v, std::min(events_per_run, events - counts.events), random, counts);
    if (r.failure) {
      std::cout << "FAIL in run " << runs + 1 << " (" << v.width << "x" << v.height << " at scale "
                << v.scale << ", text scale " << v.text_scale << "), " << *r.failure << '\n';
      return 1;
    }
    if (runs == 0) first_caches = r.caches;
    last_caches = r.caches;
    most.wraps = std::max(most.wraps, r.caches.wraps);
    most.textures = std::max(most.textures, r.caches.textures);
    heap.push_back(soak::live_heap_bytes());
    mallocs.push_back(malloc_bytes());
    ++runs;
  }
  std::cout << "events " << counts.events << " in " << runs << " windows (" << counts.quits
            << " quit by the prompt); clicks " << counts.clicks << ", back keys " << counts.backs
            << ", frames " << counts.frames << ", focus moves " << counts.focus_moves
            << ", interstitials " << counts.interstitials << ", closed " << counts.closes << '\n'
            << "heap before the first window: " << start_heap << " bytes by new, " << start_malloc
            << " by malloc\n"
            << "caches at the end of the first window: " << first_caches.wraps << " wraps, "
            << first_caches.textures << " textures; of the last: " << last_caches.wraps
            << " wraps, " << last_caches.textures << " textures; most: " << most.wraps << " wraps, "
            << most.textures << " textures\n"
            << "resident:" << status_line("VmRSS:") << ", peak" << status_line("VmHWM:") << '\n';
  bool ok = flat(heap, "live heap by new");
  // Under AddressSanitizer malloc's own counts are empty.
  if (mallocs.back() > 0) ok = flat(mallocs, "malloc in use") && ok;
  std::cout << (ok ? "passed" : "failed") << '\n';
  return ok ? 0 : 1;
}
