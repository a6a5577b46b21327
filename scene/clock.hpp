// Today's date, as the controllers ask for it. Front ends supply the device's local date (or the
// one given on the command line); tests supply a fixed one.
#pragma once

#include <chrono>

namespace scene {

using Date = std::chrono::year_month_day;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date today() const = 0;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(Date today) : today_(today) {}
  Date today() const override { return today_; }
  void set(Date today) { today_ = today; }

 private:
  Date today_;
};

// The local calendar date of the device when asked.
class LocalClock final : public Clock {
 public:
  Date today() const override;
};

}  // namespace scene
