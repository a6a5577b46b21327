// A baby's age from the birth date, and the checks and vaccines the NHS offers a baby (and the
// mother's own check) in the first years, each dated from the birth. What each is called and
// what a reader is told of it are the scene's words; this is when.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "dating/calendar.hpp"

namespace dating {

// A birth date is taken from 22 weeks of pregnancy to 4 weeks past the due date, and never
// after today: anything further from the due date is most likely a slip of the picker.
inline constexpr int earliest_birth_days_before_due = 18 * 7;
inline constexpr int latest_birth_days_after_due = 4 * 7;

enum class BirthRefusal {
  after_today,
  too_early,
  too_late,
};
std::optional<BirthRefusal> birth_refusal(Date birth, Date due, Date today);
Date earliest_birth(Date due);
Date latest_birth(Date due);
// Whether a baby born on `birth`, when it is set, is here on `today` (a clock set back may be
// before it).
bool born(const std::optional<Date>& birth, Date today);

// `months` calendar months after `date`; a day that the month lacks (31 April, 29 February in
// a common year) is the first day of the next month, the first day by which the months are
// whole.
Date add_months(Date date, int months);

struct BabyAge {
  // Since the birth, the day of birth being day 0.
  int days = 0;
  // Whole weeks and the days beyond them.
  int weeks = 0, days_of_week = 0;
  // Whole calendar months, and those as years and the months beyond them.
  int months = 0;
  int years = 0, months_of_year = 0;
};
// Of a birth on or before `today`.
BabyAge baby_age(Date birth, Date today);

enum class BabyVisit {
  newborn_exam,
  heel_prick,
  hearing_test,
  baby_check,
  postnatal_check,
  vaccines_8_weeks,
  vaccines_12_weeks,
  vaccines_16_weeks,
  vaccines_1_year,
  vaccines_18_months,
  preschool_vaccines,
};
inline constexpr std::size_t baby_visit_count =
    static_cast<std::size_t>(BabyVisit::preschool_vaccines) + 1;

// An age as months and days after the birth, the months first.
struct Age {
  int months = 0, days = 0;
};

// When a check is: its first day, and its last when it has a window; past once `over` has come.
struct BabyCheck {
  BabyVisit visit;
  Age from;
  std::optional<Age> to;
  Age over;
};

// The vaccines at 18 months are for babies born on or after this day.
inline constexpr Date mmrv_18_months_from{std::chrono::year{2024}, std::chrono::July,
                                          std::chrono::day{1}};

// The checks of a baby born on `birth`, in the order of their first day.
std::vector<BabyCheck> baby_checks(Date birth);

struct DatedBabyCheck {
  BabyCheck check;
  Date first;
  std::optional<Date> last;
  // The day from which it is past.
  Date over;
  bool past = false;
  // Its first day has come.
  bool started = false;
};
std::vector<DatedBabyCheck> dated_baby_checks(Date birth, Date today);
// The one to look out for next: of those not past, the one that is past first (the one listed
// first of those as near). Nothing once all are past.
const DatedBabyCheck* next_baby_check(const std::vector<DatedBabyCheck>& dated);

}  // namespace dating
