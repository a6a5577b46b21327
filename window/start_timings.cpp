/*
 * Cuts the start into back-to-back stages on a steady clock and prints them after a first share
 * measured as CPU time, with their sum as the total.
 */
#include "window/start_timings.hpp"

#include <time.h>

#include <cstdio>

namespace window {
namespace {

double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  // 1 s and 250000000 ns give 1000 + 250 = 1250 ms.
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string milliseconds(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%7.2f ms", ms);
  return text;
}

}  // namespace

StartTimings::StartTimings() : before_ms_(process_cpu_ms()), last_(Clock::now()) {}

void StartTimings::end_stage(std::string name) {
  Clock::time_point now = Clock::now();
  stages_.push_back(
      {std::move(name), std::chrono::duration<double, std::milli>(now - last_).count()});
  // The reading that ended this stage begins the next, so no time falls between stages.
  last_ = now;
}

void StartTimings::print(console::Out out) const {
  // The total therefore reaches to the last end_stage.
  double total = before_ms_;
  out << "start: " << milliseconds(before_ms_) << "  process start (CPU time before the app)\n";
  for (const Stage& stage : stages_) {
    out << "start: " << milliseconds(stage.ms) << "  " << stage.name << '\n';
    total += stage.ms;
  }
  out << "start: " << milliseconds(total) << "  first present after exec\n";
}

}  // namespace window
