/*
 * Works out how far along a pregnancy is from its due date, and words the result. progress() makes
 * the counts that page_week(), weeks_line() and days_line() read, while the two refusal functions
 * test the dates themselves. A last period is first turned into a due date, so both ways of
 * entering a date meet the same limits.
 */
#include "dating/pregnancy.hpp"

#include <algorithm>

namespace dating {
namespace {

std::string count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

Date due_from_period(Date first_day_of_last_period) {
  return add_days(first_day_of_last_period, pregnancy_days);
}

Progress progress(Date due, Date today) {
  Progress p;
  p.days_to_go = days_between(today, due);
  p.days_pregnant = pregnancy_days - p.days_to_go;
  // 129 days give 18 weeks and 3 days. A negative count is not divided, as that would give
  // negative weeks or days.
  if (p.days_pregnant >= 0) {
    p.weeks = p.days_pregnant / 7;
    p.days = p.days_pregnant % 7;
  }
  return p;
}

// Weeks outside 2 to 40 use the nearest end: week 0 gives 2 and week 41 gives 40.
int page_week(const Progress& progress) { return std::clamp(progress.weeks, 2, 40); }

std::optional<std::string> refusal(Date due, Date today) {
  const int ahead = days_between(today, due);
  if (ahead > latest_days_ahead) {
    return "That due date is more than 42 weeks from today. A pregnancy lasts about 40 weeks "
           "from the first day of the last period: please check the day, month and year.";
  }
  // `ahead` is negative once the date has passed, hence the sign. A date exactly on either limit
  // is accepted.
  if (-ahead > latest_days_past) {
    return "That due date is more than 4 weeks ago, further back than this guide follows a "
           "pregnancy: please check the day, month and year.";
  }
  return std::nullopt;
}

std::optional<std::string> period_refusal(Date first_day, Date today) {
  if (days_between(today, first_day) > 0) {
    return "The first day of your last period cannot be after today: please check the day, "
           "month and year.";
  }
  // A period too long ago is caught here, because its due date then lies too far back.
  return refusal(due_from_period(first_day), today);
}

std::string weeks_line(const Progress& progress) {
  if (progress.days_pregnant < 0) {
    return "Your pregnancy weeks have not started yet: they count from the first day of your "
           "last period.";
  }
  return "You are " + count(progress.weeks, "week", "weeks") + " and " +
         count(progress.days, "day", "days") + " pregnant";
}

std::string days_line(const Progress& progress, Date due) {
  const std::string date = in_words(due);
  if (progress.days_to_go > 0) {
    return count(progress.days_to_go, "day", "days") + " to go until your due date, " + date + ".";
  }
  // Past the date: what happens then, and the one sign that cannot wait.
  const std::string then =
      " Many babies come after it. Your midwife will offer you a membrane sweep, and from 41 weeks "
      "to start your labour (an induction): if you have not talked about this yet, call your "
      "midwife or maternity unit. If your baby moves less than usual, call your maternity unit "
      "at once, day or night.";
  if (progress.days_to_go == 0) return "Your due date is today, " + date + "." + then;
  // days_to_go is below zero here, so it is negated: -3 reads as "3 days ago".
  return "Your due date was " + count(-progress.days_to_go, "day", "days") + " ago, " + date + "." +
         then;
}

}  // namespace dating
