// The stages of the window's start, from the program's exec to the first picture presented, for
// `guide open --timings`: what a reader waits for before the first tap can land.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "console/out.hpp"

namespace window {

class StartTimings {
 public:
  // The time before this object, spent starting the process (exec, the dynamic loader, the
  // libraries' constructors), is the process's CPU time so far: it runs on one thread.
  StartTimings();

  // Ends the stage `name`, begun where the previous one ended.
  void end_stage(std::string name);
  // One line per stage, then the time from exec to now.
  void print(console::Out out) const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Stage {
    std::string name;
    double ms;
  };
  double before_ms_;
  Clock::time_point last_;
  std::vector<Stage> stages_;
};

}  // namespace window
