// guide_soak [--events N] [--seed S]: runs N random events (default 100000) over a scene with
// every controller class, checking after each what the controllers and the engine guarantee,
// and that the live heap stays flat. The seed is printed first; a failure prints the event.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "soak/heap.hpp"
#include "soak/soak.hpp"

namespace {

constexpr std::uint64_t sample_every = 10000;
// Samples before this share of the run are warm-up: containers are still growing to their
// largest size. Later samples may exceed the warm-up's highest by the slack only.
constexpr std::uint64_t warm_up_share = 5;
constexpr std::size_t slack_bytes = 16 << 10;

std::string resident_kib(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return line.substr(std::strlen(field));
  }
  return " unknown";
}

bool flat(const std::vector<std::size_t>& samples, std::ostream& out) {
  const std::size_t warm = std::max<std::size_t>(1, samples.size() / warm_up_share);
  if (samples.size() <= warm) return true;
  const std::size_t bound =
      *std::max_element(samples.begin(), samples.begin() + warm) + slack_bytes;
  for (std::size_t i = warm; i < samples.size(); ++i) {
    if (samples[i] <= bound) continue;
    out << "soak: the live heap grew to " << samples[i] << " bytes at sample " << i + 1
        << ", beyond " << bound << '\n';
    return false;
  }
  return true;
}

int usage() {
  std::cerr << "usage: guide_soak [--events N] [--seed S]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t events = 100000;
  std::uint64_t seed = std::random_device{}();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    try {
      if (flag == "--events") {
        events = std::stoull(argv[i + 1]);
      } else if (flag == "--seed") {
        seed = std::stoull(argv[i + 1]);
      } else {
        return usage();
      }
    } catch (const std::logic_error&) {
      return usage();
    }
  }
  if (argc % 2 == 0) return usage();

  std::cout << "soak: seed " << seed << ", " << events << " events" << std::endl;
  soak::Soak soak(seed, sample_every);
  if (!soak.run(events, std::cout)) return 1;
  const soak::Figures& f = soak.figures();
  std::cout << "soak: " << f.events << " events: " << f.operations << " hooks and handlers, "
            << f.failures << " of them failed, " << f.frames << " frames, " << f.scene_changes
            << " scene changes, " << f.destroys << " destroys, " << f.relaunches
            << " relaunches after a quit\n";
  std::cout << "soak: live heap at the samples (bytes):";
  for (std::size_t s : f.heap_samples) std::cout << ' ' << s;
  std::cout << "\nsoak: resident" << resident_kib("VmRSS:") << ", peak" << resident_kib("VmHWM:")
            << '\n';
  return flat(f.heap_samples, std::cout) ? 0 : 1;
}
