// The dating of a pregnancy from its due date: weeks and days since the first day of the last
// period, days to go, which week's page is this week's, what stage the pregnancy has reached,
// and which due dates are believable. The words a reader sees are the scene's.
#pragma once

#include <optional>

#include "dating/calendar.hpp"

namespace dating {

// A pregnancy lasts 280 days from the first day of the last period to the due date.
inline constexpr int pregnancy_days = 280;
// A due date is accepted from 4 weeks before today to 42 weeks after it.
inline constexpr int latest_days_ahead = 42 * 7;
inline constexpr int latest_days_past = 4 * 7;
// The weeks are counted to the end of week 42: a pregnancy is rarely left to go on past it, so a
// due date further back is most likely one kept after the birth.
inline constexpr int last_counted_week = 42;

Date due_from_period(Date first_day_of_last_period);

struct Progress {
  // Days since the first day of the last period; negative before it.
  int days_pregnant = 0;
  // Completed weeks and the days beyond them (0 to 6), of a `days_pregnant` of 0 or more.
  int weeks = 0;
  int days = 0;
  // Days until the due date; negative past it.
  int days_to_go = 0;
};
Progress progress(Date due, Date today);

enum class Stage {
  // Before the first day of the last period.
  not_started,
  // Days still to go until the due date.
  counting,
  due_today,
  // Past the due date, before 42 weeks.
  past_due,
  // 42+0 to 42+6: care is planned with the maternity unit now.
  week_42,
  // Past week 42: a due date kept on after the birth; the weeks are no longer counted.
  stopped,
};
Stage stage(const Progress& progress);

// The week whose page is this week's: the completed weeks, with weeks 0 to 2 on the page of
// weeks 1 and 2 and anything past 40 on week 40's.
int page_week(const Progress& progress);

// Why a due date (or a first day of the last period) cannot be right.
enum class Refusal {
  more_than_42_weeks_ahead,
  more_than_4_weeks_ago,
  period_after_today,
};
std::optional<Refusal> refusal(Date due, Date today);
// The same for a first day of the last period, which also cannot be after today.
std::optional<Refusal> period_refusal(Date first_day, Date today);

}  // namespace dating
