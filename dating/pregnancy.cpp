/*
 * Works out how far a pregnancy is from the due date and today alone. Everything rests on
 * progress(), whose result stage() and page_week() then read; the refusals count the days
 * themselves.
 */
#include "dating/pregnancy.hpp"

#include <algorithm>

namespace dating {

Date due_from_period(Date first_day_of_last_period) {
  return add_days(first_day_of_last_period, pregnancy_days);
}

Progress progress(Date due, Date today) {
  Progress p;
  // With the due date 10 days ahead, 280 - 10 is 270 days, which is 38 weeks and 4 days.
  p.days_to_go = days_between(today, due);
  p.days_pregnant = pregnancy_days - p.days_to_go;
  if (p.days_pregnant >= 0) {
    p.weeks = p.days_pregnant / 7;
    p.days = p.days_pregnant % 7;
  }
  return p;
}

Stage stage(const Progress& progress) {
  if (progress.days_pregnant < 0) return Stage::not_started;
  if (progress.days_to_go > 0) return Stage::counting;
  if (progress.days_to_go == 0) return Stage::due_today;
  // The order of the tests matters: 14 days past the due date is 294 days, week 42, and 21 days
  // past is week 43, stopped.
  if (progress.weeks < last_counted_week) return Stage::past_due;
  if (progress.weeks == last_counted_week) return Stage::week_42;
  return Stage::stopped;
}

int page_week(const Progress& progress) { return std::clamp(progress.weeks, 2, 40); }

std::optional<Refusal> refusal(Date due, Date today) {
  const int ahead = days_between(today, due);
  if (ahead > latest_days_ahead) return Refusal::more_than_42_weeks_ahead;
  if (-ahead > latest_days_past) return Refusal::more_than_4_weeks_ago;
  return std::nullopt;
}

std::optional<Refusal> period_refusal(Date first_day, Date today) {
  if (days_between(today, first_day) > 0) return Refusal::period_after_today;
  return refusal(due_from_period(first_day), today);
}

}  // namespace dating
