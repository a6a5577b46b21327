/*
 * Works out a baby's age, the limits on its birth date and the dates of its checks. The checks
 * start as ages in baby_checks, become calendar dates in dated_baby_checks, and next_baby_check
 * picks from those. Age and checks both count months through add_months, so they turn on the same
 * day.
 */
#include "dating/baby.hpp"

namespace dating {

namespace chr = std::chrono;

Date earliest_birth(Date due) { return add_days(due, -earliest_birth_days_before_due); }

Date latest_birth(Date due) { return add_days(due, latest_birth_days_after_due); }

std::optional<BirthRefusal> birth_refusal(Date birth, Date due, Date today) {
  // Asked first, so a date still to come is refused as such even if it is also too late; the two
  // limits themselves are allowed.
  if (days_between(today, birth) > 0) return BirthRefusal::after_today;
  if (birth < earliest_birth(due)) return BirthRefusal::too_early;
  if (birth > latest_birth(due)) return BirthRefusal::too_late;
  return std::nullopt;
}

bool born(const std::optional<Date>& birth, Date today) {
  return birth && days_between(*birth, today) >= 0;
}

Date add_months(Date date, int months) {
  const chr::year_month moved = chr::year_month{date.year(), date.month()} + chr::months{months};
  const Date same_day{moved.year(), moved.month(), date.day()};
  if (same_day.ok()) return same_day;
  // A day the month lacks moves to the first of the next: 31 January plus one month is 1 March.
  const chr::year_month next = moved + chr::months{1};
  return Date{next.year(), next.month(), chr::day{1}};
}

BabyAge baby_age(Date birth, Date today) {
  BabyAge age;
  age.days = days_between(birth, today);
  age.weeks = age.days / 7;
  age.days_of_week = age.days % 7;
  const int months = (static_cast<int>(today.year()) - static_cast<int>(birth.year())) * 12 +
                     static_cast<int>(static_cast<unsigned>(today.month())) -
                     static_cast<int>(static_cast<unsigned>(birth.month()));
  // Takes one off while the day of the month is not yet reached: from 20 January to 10 March is 2
  // by the calendar but 1 completed.
  age.months = add_months(birth, months) > today ? months - 1 : months;
  age.years = age.months / 12;
  age.months_of_year = age.months % 12;
  return age;
}

namespace {

Date at(Date birth, Age age) { return add_days(add_months(birth, age.months), age.days); }

constexpr Age days(int n) { return {0, n}; }
constexpr Age months(int n) { return {n, 0}; }

}  // namespace

std::vector<BabyCheck> baby_checks(Date birth) {
  // Settles two things that must agree: whether there is an 18-month visit, and whether the 1-year
  // vaccines end there or at 40 months.
  const bool mmrv_at_18_months = birth >= mmrv_18_months_from;
  std::vector<BabyCheck> checks = {
      // Within 72 hours of the birth.
      {BabyVisit::newborn_exam, days(0), days(3), days(4)},
      // Usually in the first 4 to 5 weeks; it can be done up to 3 months.
      {BabyVisit::hearing_test, days(0), days(35), months(3)},
      // Day 5, or up to day 8.
      {BabyVisit::heel_prick, days(5), days(8), days(9)},
      {BabyVisit::baby_check, days(42), days(56), days(57)},
      {BabyVisit::postnatal_check, days(42), days(56), days(57)},
      // Each vaccine is behind the baby once the next ones are due.
      {BabyVisit::vaccines_8_weeks, days(56), std::nullopt, days(84)},
      {BabyVisit::vaccines_12_weeks, days(84), std::nullopt, days(112)},
      {BabyVisit::vaccines_16_weeks, days(112), std::nullopt, months(12)},
      {BabyVisit::vaccines_1_year, months(12), std::nullopt,
       mmrv_at_18_months ? months(18) : months(40)},
  };
  if (mmrv_at_18_months) {
    checks.push_back({BabyVisit::vaccines_18_months, months(18), std::nullopt, months(40)});
  }
  // The pre-school booster is behind the child when school starts, by 5.
  checks.push_back({BabyVisit::preschool_vaccines, months(40), std::nullopt, months(60)});
  return checks;
}

std::vector<DatedBabyCheck> dated_baby_checks(Date birth, Date today) {
  std::vector<DatedBabyCheck> dated;
  for (const BabyCheck& c : baby_checks(birth)) {
    DatedBabyCheck d{c, at(birth, c.from), std::nullopt, at(birth, c.over), false, false};
    if (c.to) d.last = at(birth, *c.to);
    // `over` is the first day on which it is behind: a check last done on day 8 is past from day
    // 9.
    d.past = days_between(d.over, today) >= 0;
    d.started = days_between(d.first, today) >= 0;
    dated.push_back(d);
  }
  return dated;
}

const DatedBabyCheck* next_baby_check(const std::vector<DatedBabyCheck>& dated) {
  const DatedBabyCheck* next = nullptr;
  for (const DatedBabyCheck& d : dated) {
    if (d.past) continue;
    // The list runs by first day, so the earliest end has to be searched for: on day 6 the heel
    // prick (over on day 9) comes before the hearing test (3 months). On a tie the earlier entry
    // stays. The pointer leads into `dated`.
    if (!next || days_between(d.over, next->over) > 0) next = &d;
  }
  return next;
}

}  // namespace dating
