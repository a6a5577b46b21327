// Today's date and the time now, as the controllers ask for them. Front ends supply the device's
// clock (or a date given on the command line); tests supply a fixed one, and move it on.
#pragma once

#include <chrono>

namespace scene {

using Date = std::chrono::year_month_day;
using Seconds = std::chrono::sys_seconds;

class Clock {
 public:
  virtual ~Clock() = default;
  // The time now, in seconds since 1970 (UTC): what the contraction timer counts with.
  virtual Seconds now() const = 0;
  // The local calendar date at `time`.
  virtual Date date_at(Seconds time) const = 0;
  Date today() const { return date_at(now()); }
};

// A clock that stands still until moved, on a calendar without time zones: `today` at noon to
// start with, so that a few hours moved on are still the same day.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(Date today) { set(today); }
  Seconds now() const override { return now_; }
  Date date_at(Seconds time) const override {
    return Date{std::chrono::floor<std::chrono::days>(time)};
  }
  void set(Date today) { now_ = std::chrono::sys_days{today} + std::chrono::hours{12}; }
  void move_on(std::chrono::seconds by) { now_ += by; }

 private:
  Seconds now_;
};

// The device's clock: the system's time, and the dates of its time zone.
class LocalClock final : public Clock {
 public:
  Seconds now() const override;
  Date date_at(Seconds time) const override;
};

// Another clock, later by what has been added: the clock a script moves on.
class MovedClock final : public Clock {
 public:
  explicit MovedClock(const Clock& base) : base_(base) {}
  Seconds now() const override { return base_.now() + ahead_; }
  Date date_at(Seconds time) const override { return base_.date_at(time); }
  void move_on(std::chrono::seconds by) { ahead_ += by; }

 private:
  const Clock& base_;
  std::chrono::seconds ahead_{0};
};

}  // namespace scene
