// A baby's checks and vaccines dated from the birth, and the baby's age, against dates worked out
// by hand: a birth on a leap day, at the end of a month and of a year, and on either side of the
// first day of the vaccines at 18 months.
#include "dating/baby.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using dating::BabyVisit;
using dating::Date;

Date day(int y, unsigned m, unsigned d) {
  return Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

struct Row {
  BabyVisit visit;
  Date first;
  std::optional<Date> last;
  Date over;
};

void expect_schedule(Date birth, const std::vector<Row>& rows) {
  const auto dated = dating::dated_baby_checks(birth, birth);
  ASSERT_EQ(dated.size(), rows.size()) << dating::iso(birth);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(dating::iso(birth) + " row " + std::to_string(k + 1));
    EXPECT_EQ(dated[k].check.visit, rows[k].visit);
    EXPECT_EQ(dated[k].first, rows[k].first);
    EXPECT_EQ(dated[k].last, rows[k].last);
    EXPECT_EQ(dated[k].over, rows[k].over);
  }
}

TEST(BabyChecks, AnOrdinaryBirth) {
  expect_schedule(
      day(2027, 1, 3),
      {
          {BabyVisit::newborn_exam, day(2027, 1, 3), day(2027, 1, 6), day(2027, 1, 7)},
          {BabyVisit::hearing_test, day(2027, 1, 3), day(2027, 2, 7), day(2027, 4, 3)},
          {BabyVisit::heel_prick, day(2027, 1, 8), day(2027, 1, 11), day(2027, 1, 12)},
          {BabyVisit::baby_check, day(2027, 2, 14), day(2027, 2, 28), day(2027, 3, 1)},
          {BabyVisit::postnatal_check, day(2027, 2, 14), day(2027, 2, 28), day(2027, 3, 1)},
          {BabyVisit::vaccines_8_weeks, day(2027, 2, 28), std::nullopt, day(2027, 3, 28)},
          {BabyVisit::vaccines_12_weeks, day(2027, 3, 28), std::nullopt, day(2027, 4, 25)},
          {BabyVisit::vaccines_16_weeks, day(2027, 4, 25), std::nullopt, day(2028, 1, 3)},
          {BabyVisit::vaccines_1_year, day(2028, 1, 3), std::nullopt, day(2028, 7, 3)},
          {BabyVisit::vaccines_18_months, day(2028, 7, 3), std::nullopt, day(2030, 5, 3)},
          {BabyVisit::preschool_vaccines, day(2030, 5, 3), std::nullopt, day(2032, 1, 3)},
      });
}

// A leap day's birthday is 1 March in a common year; weeks run on through the leap day.
TEST(BabyChecks, ABirthOnALeapDay) {
  expect_schedule(
      day(2028, 2, 29),
      {
          {BabyVisit::newborn_exam, day(2028, 2, 29), day(2028, 3, 3), day(2028, 3, 4)},
          {BabyVisit::hearing_test, day(2028, 2, 29), day(2028, 4, 4), day(2028, 5, 29)},
          {BabyVisit::heel_prick, day(2028, 3, 5), day(2028, 3, 8), day(2028, 3, 9)},
          {BabyVisit::baby_check, day(2028, 4, 11), day(2028, 4, 25), day(2028, 4, 26)},
          {BabyVisit::postnatal_check, day(2028, 4, 11), day(2028, 4, 25), day(2028, 4, 26)},
          {BabyVisit::vaccines_8_weeks, day(2028, 4, 25), std::nullopt, day(2028, 5, 23)},
          {BabyVisit::vaccines_12_weeks, day(2028, 5, 23), std::nullopt, day(2028, 6, 20)},
          {BabyVisit::vaccines_16_weeks, day(2028, 6, 20), std::nullopt, day(2029, 3, 1)},
          {BabyVisit::vaccines_1_year, day(2029, 3, 1), std::nullopt, day(2029, 8, 29)},
          {BabyVisit::vaccines_18_months, day(2029, 8, 29), std::nullopt, day(2031, 6, 29)},
          {BabyVisit::preschool_vaccines, day(2031, 6, 29), std::nullopt, day(2033, 3, 1)},
      });
}

// The days that a month lacks, and a year's end in the first week.
TEST(BabyChecks, MonthsThatLackTheDayOfBirth) {
  struct {
    Date birth;
    BabyVisit visit;
    Date first;
  } cases[] = {
      // 31 August + 18 months: no 31 February, so 1 March, in a common and a leap year.
      {day(2026, 8, 31), BabyVisit::vaccines_18_months, day(2028, 3, 1)},
      {day(2027, 8, 31), BabyVisit::vaccines_18_months, day(2029, 3, 1)},
      {day(2027, 8, 31), BabyVisit::preschool_vaccines, day(2030, 12, 31)},
      {day(2027, 10, 31), BabyVisit::preschool_vaccines, day(2031, 3, 1)},
      {day(2026, 12, 28), BabyVisit::heel_prick, day(2027, 1, 2)},
      {day(2026, 12, 28), BabyVisit::vaccines_8_weeks, day(2027, 2, 22)},
  };
  for (const auto& c : cases) {
    bool found = false;
    for (const auto& d : dating::dated_baby_checks(c.birth, c.birth)) {
      if (d.check.visit != c.visit) continue;
      found = true;
      EXPECT_EQ(d.first, c.first) << dating::iso(c.birth);
    }
    EXPECT_TRUE(found) << dating::iso(c.birth);
  }
}

// MMRV at 18 months is for babies born on or after 1 July 2024; before, the 1-year vaccines are
// the last before the pre-school ones.
TEST(BabyChecks, TheVaccinesAt18MonthsFromTheirFirstBirthDate) {
  auto visits = [](Date birth) {
    std::vector<BabyVisit> all;
    for (const auto& d : dating::dated_baby_checks(birth, birth)) all.push_back(d.check.visit);
    return all;
  };
  const auto before = visits(day(2024, 6, 30)), from = visits(day(2024, 7, 1));
  EXPECT_EQ(from.size(), dating::baby_visit_count);
  EXPECT_EQ(before.size(), dating::baby_visit_count - 1);
  EXPECT_EQ(std::count(before.begin(), before.end(), BabyVisit::vaccines_18_months), 0);
  const auto one_year = dating::dated_baby_checks(day(2024, 6, 30), day(2024, 6, 30))[8];
  EXPECT_EQ(one_year.check.visit, BabyVisit::vaccines_1_year);
  EXPECT_EQ(one_year.over, day(2027, 10, 30)) << "past only when the pre-school ones are due";
}

// Past from its day of `over`, under way from its first day; next is what is past first.
TEST(BabyChecks, WhereTheChecksStandDayByDay) {
  const Date birth = day(2027, 1, 3);
  struct {
    Date today;
    std::optional<BabyVisit> next;
    bool started;
    int past;
  } cases[] = {
      {day(2027, 1, 3), BabyVisit::newborn_exam, true, 0},
      {day(2027, 1, 6), BabyVisit::newborn_exam, true, 0},
      {day(2027, 1, 7), BabyVisit::heel_prick, false, 1},
      {day(2027, 1, 12), BabyVisit::baby_check, false, 2},
      {day(2027, 2, 28), BabyVisit::baby_check, true, 2},
      {day(2027, 3, 1), BabyVisit::vaccines_8_weeks, true, 4},
      // The hearing test is past at 3 months, after the 8 weeks' vaccines.
      {day(2027, 3, 28), BabyVisit::hearing_test, true, 5},
      {day(2027, 4, 3), BabyVisit::vaccines_12_weeks, true, 6},
      {day(2032, 1, 2), BabyVisit::preschool_vaccines, true, 10},
      {day(2032, 1, 3), std::nullopt, false, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(dating::iso(c.today));
    const auto dated = dating::dated_baby_checks(birth, c.today);
    const dating::DatedBabyCheck* next = dating::next_baby_check(dated);
    ASSERT_EQ(next != nullptr, c.next.has_value());
    if (next) {
      EXPECT_EQ(next->check.visit, *c.next);
      EXPECT_EQ(next->started, c.started);
    }
    EXPECT_EQ(std::count_if(dated.begin(), dated.end(), [](const auto& d) { return d.past; }),
              c.past);
  }
}

TEST(BabyAge, InDaysWeeksAndWholeMonths) {
  struct {
    Date birth, today;
    int days, weeks, days_of_week, months, years, months_of_year;
  } cases[] = {
      {day(2027, 1, 3), day(2027, 1, 3), 0, 0, 0, 0, 0, 0},
      {day(2027, 1, 3), day(2027, 1, 26), 23, 3, 2, 0, 0, 0},
      {day(2027, 1, 31), day(2027, 2, 28), 28, 4, 0, 0, 0, 0},
      {day(2027, 1, 31), day(2027, 3, 1), 29, 4, 1, 1, 0, 1},
      {day(2028, 2, 29), day(2029, 2, 28), 365, 52, 1, 11, 0, 11},
      {day(2028, 2, 29), day(2029, 3, 1), 366, 52, 2, 12, 1, 0},
      {day(2026, 12, 31), day(2029, 4, 30), 851, 121, 4, 27, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(dating::iso(c.birth) + " " + dating::iso(c.today));
    const dating::BabyAge age = dating::baby_age(c.birth, c.today);
    EXPECT_EQ(age.days, c.days);
    EXPECT_EQ(age.weeks, c.weeks);
    EXPECT_EQ(age.days_of_week, c.days_of_week);
    EXPECT_EQ(age.months, c.months);
    EXPECT_EQ(age.years, c.years);
    EXPECT_EQ(age.months_of_year, c.months_of_year);
  }
}

// From 22 weeks of pregnancy to 4 weeks past the due date, and not after today.
TEST(BirthDate, IsTakenFrom22WeeksTo4WeeksPastTheDueDate) {
  const Date due = day(2027, 8, 4);
  struct {
    Date birth, today;
    std::optional<dating::BirthRefusal> refusal;
  } cases[] = {
      {day(2027, 3, 31), day(2027, 4, 1), std::nullopt},
      {day(2027, 3, 30), day(2027, 4, 1), dating::BirthRefusal::too_early},
      {day(2027, 9, 1), day(2028, 1, 1), std::nullopt},
      {day(2027, 9, 2), day(2028, 1, 1), dating::BirthRefusal::too_late},
      {day(2027, 8, 5), day(2027, 8, 4), dating::BirthRefusal::after_today},
      {day(2027, 8, 4), day(2027, 8, 4), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dating::birth_refusal(c.birth, due, c.today), c.refusal) << dating::iso(c.birth);
  }
  EXPECT_EQ(dating::earliest_birth(due), day(2027, 3, 31));
  EXPECT_EQ(dating::latest_birth(due), day(2027, 9, 1));
  EXPECT_FALSE(dating::born(std::nullopt, due));
  EXPECT_FALSE(dating::born(day(2027, 8, 5), due)) << "a clock set back before the birth";
  EXPECT_TRUE(dating::born(due, due));
}

}  // namespace
