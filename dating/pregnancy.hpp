// The dating of a pregnancy from its due date: weeks and days since the first day of the last
// period, days to go, which week's page is this week's, and which due dates are believable.
#pragma once

#include <optional>
#include <string>

#include "dating/calendar.hpp"

namespace dating {

// A pregnancy lasts 280 days from the first day of the last period to the due date.
inline constexpr int pregnancy_days = 280;
// A due date is accepted from 4 weeks before today to 42 weeks after it.
inline constexpr int latest_days_ahead = 42 * 7;
inline constexpr int latest_days_past = 4 * 7;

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

// The week whose page is this week's: the completed weeks, with weeks 0 to 2 on the page of
// weeks 1 and 2 and anything past 40 on week 40's.
int page_week(const Progress& progress);

// Why a due date cannot be right, in a plain sentence, or nothing when it can.
std::optional<std::string> refusal(Date due, Date today);
// The same for a first day of the last period, which also cannot be after today.
std::optional<std::string> period_refusal(Date first_day, Date today);

// "You are 15 weeks and 3 days pregnant".
std::string weeks_line(const Progress& progress);
// "148 days to go until your due date, 13 March 2027.", or how long past it and what then.
std::string days_line(const Progress& progress, Date due);

}  // namespace dating
