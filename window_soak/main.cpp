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

#include "draw/fonts.hpp"
#include "scene/engine.hpp"
#include "scenefile/scene_load.hpp"
#include "soak/heap.hpp"
#include "window_soak/soak_run.hpp"

namespace {

constexpr std::uint64_t events_per_run = 2000;
// Runs before this share, and the first of each size, are warm-up; later heap samples may pass
// the warm-up's highest by the slack only.
constexpr std::size_t warm_up_share = 5;
constexpr std::size_t slack_bytes = 64 << 10;

// Phone portrait and landscape, a small and a large desktop window, at pixel scales 1 and 2,
// each at text scales 1, 1.5 and 2.
const draw::Viewport sizes[] = {
    {360, 640, 1, 1},    {640, 360, 1, 1.5f}, {320, 480, 2, 2},     {1280, 800, 1, 1},
    {412, 915, 2, 1.5f}, {360, 640, 1, 2},    {768, 1024, 1, 1.5f}, {360, 585, 1, 1},
};

// In use from malloc's arenas and in its own mappings (large blocks, such as window surfaces).
std::size_t malloc_bytes() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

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

// Heap samples taken after each window, without a list of them that would grow itself.
class Samples {
 public:
  explicit Samples(const char* what) : what_(what) {}
  void add(std::size_t bytes, bool warm_up) {
    if (count_++ == 0) first_ = bytes;
    last_ = bytes;
    (warm_up ? warm_max_ : later_max_) = std::max(warm_up ? warm_max_ : later_max_, bytes);
    later_ += !warm_up;
  }
  // The highest sample after the warm-up against the highest in it.
  bool flat(std::ostream& out) const {
    out << what_ << " after each window: first " << first_ << ", last " << last_
        << ", highest in the warm-up " << warm_max_ << ", after it " << later_max_ << '\n';
    if (later_ == 0) out << what_ << ": no window after the warm-up, so nothing to compare\n";
    if (later_ > 0 && later_max_ > warm_max_ + slack_bytes) {
      out << "FAIL: " << what_ << " grew past the warm-up's highest by more than " << slack_bytes
          << " bytes\n";
      return false;
    }
    return true;
  }

 private:
  const char* what_;
  std::size_t count_ = 0, later_ = 0, first_ = 0, last_ = 0, warm_max_ = 0, later_max_ = 0;
};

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
  // One font file for every window: fontconfig keeps a little of each configuration it loads,
  // which a soak opening a thousand windows would count, and a user's one window never feels.
  const std::string font = draw::Fonts().file(look::Weight::regular);
  std::cout << "seed " << seed << "\nscene " << scene << "\nfont " << font << std::endl;

  std::mt19937_64 random(seed);
  window_soak::Counts counts;
  Samples heap("live heap by new"), mallocs("malloc in use");
  std::size_t runs = 0;
  window::App::CacheSizes first_caches, last_caches, most;
  std::size_t start_heap = soak::live_heap_bytes(), start_malloc = malloc_bytes();
  while (counts.events < events) {
    const draw::Viewport& v = sizes[runs % std::size(sizes)];
    window_soak::RunResult r = window_soak::run(
        scene, font, v, std::min(events_per_run, events - counts.events), random, counts);
    if (r.failure) {
      std::cout << "FAIL in run " << runs + 1 << " (" << v.width << "x" << v.height << " at scale "
                << v.scale << ", text scale " << v.text_scale << "), " << *r.failure << '\n';
      return 1;
    }
    if (runs == 0) first_caches = r.caches;
    last_caches = r.caches;
    most.wraps = std::max(most.wraps, r.caches.wraps);
    most.textures = std::max(most.textures, r.caches.textures);
    // Each size once at least: a window at a size not seen before may set up a little more.
    bool warm_up = runs < std::size(sizes) || counts.events <= events / warm_up_share;
    heap.add(soak::live_heap_bytes(), warm_up);
    mallocs.add(malloc_bytes(), warm_up);
    ++runs;
  }
  std::cout << "events " << counts.events << " in " << runs << " windows (" << counts.quits
            << " quit by the prompt); clicks " << counts.clicks << ", back keys " << counts.backs
            << ", frames " << counts.frames << ", focus moves " << counts.focus_moves
            << ", interstitials " << counts.interstitials << ", closed " << counts.closes
            << ", resizes " << counts.resizes << '\n'
            << "heap before the first window: " << start_heap << " bytes by new, " << start_malloc
            << " by malloc\n"
            << "caches at the end of the first window: " << first_caches.wraps << " wraps, "
            << first_caches.textures << " textures; of the last: " << last_caches.wraps
            << " wraps, " << last_caches.textures << " textures; most: " << most.wraps << " wraps, "
            << most.textures << " textures\n"
            << "resident:" << status_line("VmRSS:") << ", peak" << status_line("VmHWM:") << '\n';
  bool ok = heap.flat(std::cout);
  // Under AddressSanitizer malloc's own counts are empty.
  if (malloc_bytes() > 0) ok = mallocs.flat(std::cout) && ok;
  std::cout << (ok ? "passed" : "failed") << '\n';
  return ok ? 0 : 1;
}
