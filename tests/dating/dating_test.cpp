// The dating of a pregnancy and its appointments, against dates worked out by hand: across a
// leap day, month and year ends, a due date today and one past.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dating/appointments.hpp"
#include "dating/calendar.hpp"
#include "dating/pregnancy.hpp"

namespace {

using dating::Date;

// Takes plain numbers so that the tables below stay readable. The helper does not check that the
// day exists, so a mistyped literal would be passed on as it is.
Date day(int y, unsigned m, unsigned d) {
  return Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

// Each text is read, and one that gives a date is also written back and must come out character
// for character the same. The refused rows break one rule each: a day or month the calendar lacks,
// a month of one digit, a trailing space, a sign in the year, a year below 1900, an empty text.
TEST(Calendar, ReadsOnlyRealIsoDatesAndWritesThemBack) {
  struct {
    const char* text;
    // `std::nullopt` here means that the text must be refused.
    std::optional<Date> date;
  } cases[] = {
      {"2027-03-13", day(2027, 3, 13)},
      {"2028-02-29", day(2028, 2, 29)},
      {"2027-02-29", std::nullopt},
      {"2027-13-01", std::nullopt},
      {"2027-3-13", std::nullopt},
      {"2027-03-13 ", std::nullopt},
      {"+027-03-13", std::nullopt},
      {"1899-12-31", std::nullopt},
      {"2027-00-10", std::nullopt},
      {"", std::nullopt},
      // The ends of the range that the guide keeps.
      {"1900-01-01", day(1900, 1, 1)},
      {"9999-12-31", day(9999, 12, 31)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dating::parse_iso(c.text), c.date) << c.text;
    // Refused texts have no date to write back, and dereferencing the empty optional would be
    // undefined.
    if (c.date) {
      EXPECT_EQ(dating::iso(*c.date), c.text);
    }
  }
}

// The month and year are left off the first date when the second shares them: 3 and 23 March share
// both, 29 February and 6 March only the year, 10 December and 6 January neither. A range of a
// single day is said as one date.
TEST(Calendar, RangesInWordsSayEachPartOnce) {
  EXPECT_EQ(dating::range_in_words(day(2027, 3, 3), day(2027, 3, 23)), "3 to 23 March 2027");
  EXPECT_EQ(dating::range_in_words(day(2028, 2, 29), day(2028, 3, 6)),
            "29 February to 6 March 2028");
  EXPECT_EQ(dating::range_in_words(day(2027, 12, 10), day(2028, 1, 6)),
            "10 December 2027 to 6 January 2028");
  EXPECT_EQ(dating::range_in_words(day(2027, 1, 1), day(2027, 1, 1)), "1 January 2027");
}

TEST(Dating, DueDateIs280DaysAfterThePeriodAcrossMonthAndLeapDays) {
  // 28 October plus 280 days: 3 days to the end of October, 276 by 31 July, so 4 August.
  EXPECT_EQ(dating::due_from_period(day(2026, 10, 28)), day(2027, 8, 4));
  EXPECT_EQ(dating::due_from_period(day(2027, 5, 25)), day(2028, 2, 29));
  // A period on 26 May gives 1 March when the span holds a 29 February, and 2 March, in the row
  // below, when it does not.
  EXPECT_EQ(dating::due_from_period(day(2027, 5, 26)), day(2028, 3, 1));
  EXPECT_EQ(dating::due_from_period(day(2026, 5, 26)), day(2027, 3, 2));
}

// The weeks and days are 280 less the days to go, divided by 7: on 3 March 2027, 280 - 154 = 126,
// which is 18+0; on 14 August, 280 + 10 = 290, which is 41+3. The day before the period would give
// -1 and is held at 0+0, while its days to go still read 281.
TEST(Dating, WeeksDaysDaysToGoAndStage) {
  using enum dating::Stage;
  const Date due = day(2027, 8, 4);  // the first day of the last period: 28 October 2026
  struct {
    Date today;
    // `page` is the week held between 2 and 40: 0+0 and 2+1 both give page 2, and 41+3 gives page
    // 40.
    int weeks, days, to_go, page;
    // The stages change at the due date, the day after it, 42+0 and 43+0, so the rows sit on the
    // days at those edges.
    dating::Stage stage;
  } cases[] = {
      {day(2026, 10, 27), 0, 0, 281, 2, not_started}, {day(2026, 10, 28), 0, 0, 280, 2, counting},
      {day(2026, 11, 12), 2, 1, 265, 2, counting},    {day(2026, 11, 18), 3, 0, 259, 3, counting},
      {day(2027, 3, 3), 18, 0, 154, 18, counting},    {day(2027, 3, 23), 20, 6, 134, 20, counting},
      {day(2027, 8, 3), 39, 6, 1, 39, counting},      {day(2027, 8, 4), 40, 0, 0, 40, due_today},
      {day(2027, 8, 14), 41, 3, -10, 40, past_due},   {day(2027, 8, 17), 41, 6, -13, 40, past_due},
      {day(2027, 8, 18), 42, 0, -14, 40, week_42},    {day(2027, 8, 24), 42, 6, -20, 40, week_42},
      {day(2027, 8, 25), 43, 0, -21, 40, stopped},    {day(2028, 8, 3), 92, 1, -365, 40, stopped},
  };
  for (const auto& c : cases) {
    // The page and the stage are worked out from this one result, without the due date or today,
    // so a wrong count here can make those two checks fail as well.
    dating::Progress p = dating::progress(due, c.today);
    EXPECT_EQ(p.weeks, c.weeks) << dating::iso(c.today);
    EXPECT_EQ(p.days, c.days) << dating::iso(c.today);
    EXPECT_EQ(p.days_to_go, c.to_go) << dating::iso(c.today);
    EXPECT_EQ(dating::page_week(p), c.page) << dating::iso(c.today);
    EXPECT_EQ(dating::stage(p), c.stage) << dating::iso(c.today);
  }
}

// Both limits are inclusive, so each is tested on its last accepted day and on the day beyond: 294
// days ahead of 25 December 2026 is 15 October 2027, and 28 days back is 27 November 2026.
TEST(Dating, RefusesDueDatesBeyond42WeeksAheadOr4WeeksPastAndPeriodsAfterToday) {
  using enum dating::Refusal;
  const Date today = day(2026, 12, 25);
  EXPECT_EQ(dating::refusal(day(2027, 10, 15), today), std::nullopt) << "exactly 42 weeks";
  EXPECT_EQ(dating::refusal(day(2026, 11, 27), today), std::nullopt) << "exactly 4 weeks";
  EXPECT_EQ(dating::refusal(today, today), std::nullopt);
  EXPECT_EQ(dating::refusal(day(2027, 10, 16), today), more_than_42_weeks_ahead);
  EXPECT_EQ(dating::refusal(day(2026, 11, 26), today), more_than_4_weeks_ago);
  // A period that starts today puts the due date 280 days ahead, inside the 294 allowed, so a
  // period that is not after today cannot be refused for a due date too far ahead.
  EXPECT_EQ(dating::period_refusal(today, today), std::nullopt);
  EXPECT_EQ(dating::period_refusal(day(2026, 12, 26), today), period_after_today);
  EXPECT_EQ(dating::period_refusal(day(2026, 1, 1), today), more_than_4_weeks_ago)
      << "a due date 9 weeks ago";
}

// An appointment as a row of the tables: "booking", "check-up 16", …
std::string label(const dating::Appointment& a) {
  // Only the check-ups carry their week, because several rows share that visit. There is no
  // `default`, so a compiler that warns about unhandled enumerators can point out a new visit;
  // without a case of its own it would be labelled "flu".
  switch (a.visit) {
    case dating::Visit::booking:
      return "booking";
    case dating::Visit::dating_scan:
      return "dating scan";
    case dating::Visit::combined_test:
      return "combined test";
    case dating::Visit::check_up:
      return "check-up " + std::to_string(a.week);
    case dating::Visit::whooping_cough:
      return "whooping cough";
    case dating::Visit::anomaly_scan:
      return "anomaly scan";
    case dating::Visit::rsv_vaccine:
      return "RSV";
    case dating::Visit::flu_vaccine:
      break;
  }
  return "flu";
}

struct Row {
  const char* label;
  // Either end may be missing: the booking has only a last day, the RSV vaccine only a first, the
  // flu vaccine neither.
  std::optional<Date> first, last;
  dating::Standing standing;
};

void expect_rows(const std::vector<dating::DatedAppointment>& dated, const std::vector<Row>& rows,
                 const std::string& which) {
  // The sizes must match before the loop indexes both lists. A failure here returns from this
  // helper only, and the calling test carries on.
  ASSERT_EQ(dated.size(), rows.size()) << which;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(label(dated[i].appointment), rows[i].label) << which << " row " << i;
    EXPECT_EQ(dated[i].first, rows[i].first) << which << " row " << i;
    EXPECT_EQ(dated[i].last, rows[i].last) << which << " row " << i;
    EXPECT_EQ(dated[i].standing, rows[i].standing) << which << " row " << i;
  }
}

const std::nullopt_t none = std::nullopt;

TEST(Appointments, FirstBabyWorkedOutByHand) {
  using enum dating::Standing;
  // First day of the last period 28 October 2026; today the anomaly scan's last day.
  const auto dated = dating::dated_appointments(day(2027, 8, 4), true, day(2027, 3, 23));
  // `open` covers what is under way, what is still ahead and what has no dates. A last day still
  // counts as open, as the anomaly scan shows on 23 March. A check-up runs from its week's first
  // day to its seventh: week 16 is 17 to 23 February.
  expect_rows(dated,
              {
                  {"booking", none, day(2027, 1, 6), not_booked},
                  {"dating scan", day(2027, 1, 6), day(2027, 2, 2), past},
                  {"combined test", day(2027, 1, 15), day(2027, 2, 4), past},
                  {"check-up 16", day(2027, 2, 17), day(2027, 2, 23), past},
                  {"whooping cough", day(2027, 2, 17), day(2027, 6, 9), open},
                  {"anomaly scan", day(2027, 3, 3), day(2027, 3, 23), open},
                  {"check-up 25", day(2027, 4, 21), day(2027, 4, 27), open},
                  {"check-up 28", day(2027, 5, 12), day(2027, 5, 18), open},
                  {"RSV", day(2027, 5, 12), none, open},
                  {"check-up 31", day(2027, 6, 2), day(2027, 6, 8), open},
                  {"check-up 34", day(2027, 6, 23), day(2027, 6, 29), open},
                  {"check-up 36", day(2027, 7, 7), day(2027, 7, 13), open},
                  {"check-up 38", day(2027, 7, 21), day(2027, 7, 27), open},
                  {"check-up 40", day(2027, 8, 4), day(2027, 8, 10), open},
                  {"check-up 41", day(2027, 8, 11), day(2027, 8, 17), open},
                  {"flu", none, none, open},
              },
              "first baby");
  ASSERT_NE(dating::next_appointment(dated), nullptr);
  // The whooping cough vaccine is open too and stands earlier in the table, but its last day is 9
  // June; the scan ends today, so it comes first.
  EXPECT_EQ(label(dating::next_appointment(dated)->appointment), "anomaly scan");
  // Begun: the past ones, what is open now (the whooping cough vaccine, the scan on its last
  // day); not the check-up ahead, nor what has no day of its own.
  const bool started[] = {true,  true,  true,  true,  true,  true,  false, false,
                          false, false, false, false, false, false, false, false};
  // `started` is matched to the appointments by position, so a row added to the table above needs
  // its flag added at the same place.
  ASSERT_EQ(dated.size(), std::size(started));
  for (std::size_t i = 0; i < dated.size(); ++i) {
    EXPECT_EQ(dated[i].started, started[i]) << label(dated[i].appointment);
  }
}

TEST(Appointments, LaterBabyAcrossTheLeapDayDueToday) {
  using enum dating::Standing;
  // Due on 29 February 2028 (period 25 May 2027), and today is that day.
  const auto dated = dating::dated_appointments(day(2028, 2, 29), false, day(2028, 2, 29));
  // With `false` for a first baby, the check-ups at 25, 31 and 40 weeks drop out, which leaves 13
  // rows instead of 16. The check-up at 41 weeks starts 7 days after 29 February, on 7 March.
  expect_rows(dated,
              {
                  {"booking", none, day(2027, 8, 3), not_booked},
                  {"dating scan", day(2027, 8, 3), day(2027, 8, 30), past},
                  {"combined test", day(2027, 8, 12), day(2027, 9, 1), past},
                  {"check-up 16", day(2027, 9, 14), day(2027, 9, 20), past},
                  {"whooping cough", day(2027, 9, 14), day(2028, 1, 4), still_offered},
                  {"anomaly scan", day(2027, 9, 28), day(2027, 10, 18), past},
                  {"check-up 28", day(2027, 12, 7), day(2027, 12, 13), past},
                  {"RSV", day(2027, 12, 7), none, open},
                  {"check-up 34", day(2028, 1, 18), day(2028, 1, 24), past},
                  {"check-up 36", day(2028, 2, 1), day(2028, 2, 7), past},
                  {"check-up 38", day(2028, 2, 15), day(2028, 2, 21), past},
                  {"check-up 41", day(2028, 3, 7), day(2028, 3, 13), open},
                  {"flu", none, none, open},
              },
              "later baby");
  // The RSV and flu vaccines are open as well, but neither has a last day, and the whooping cough
  // vaccine is only `still_offered`; none of them is taken as next.
  EXPECT_EQ(label(dating::next_appointment(dated)->appointment), "check-up 41");
}

// What an appointment whose days have gone is, and which is next, day by day: the booking is
// never just past, nor the whooping cough vaccine before the birth; once the weeks are no longer
// counted, everything gone is past.
TEST(Appointments, StandingsAndTheNextAcrossTheDays) {
  using enum dating::Standing;
  const Date due = day(2027, 8, 4);  // the first day of the last period: 28 October 2026
  // Each row checks two separate things on one day: the standing of the labelled appointment, and
  // which appointment is next, often a different one. The pairs of days around 10+0 and 42+6 show
  // the standing change overnight.
  struct {
    Date today;
    const char* label;
    dating::Standing standing;
    const char* next;  // "" when none is next
  } cases[] = {
      {day(2027, 1, 6), "booking", open, "booking"},                       // 10+0
      {day(2027, 1, 7), "booking", not_booked, "dating scan"},             // 10+1
      {day(2027, 6, 9), "whooping cough", open, "whooping cough"},         // 32+0
      {day(2027, 6, 16), "whooping cough", still_offered, "check-up 34"},  // 33+0
      {day(2027, 8, 4), "whooping cough", still_offered, "check-up 40"},   // the due date
      {day(2027, 8, 14), "check-up 40", past, "check-up 41"},              // 41+3
      {day(2027, 8, 18), "check-up 41", past, ""},                         // 42+0
      {day(2027, 8, 24), "whooping cough", still_offered, ""},             // 42+6
      {day(2027, 8, 25), "whooping cough", past, ""},                      // 43+0
      {day(2028, 8, 3), "booking", past, ""},                              // due + 365
  };
  for (const auto& c : cases) {
    const auto dated = dating::dated_appointments(due, true, c.today);
    // The lookup goes by label, not position, so these rows do not depend on the order of the
    // list.
    auto it = std::find_if(dated.begin(), dated.end(), [&](const dating::DatedAppointment& d) {
      return label(d.appointment) == c.label;
    });
    // Stops before `it` is dereferenced if no appointment has that label.
    ASSERT_NE(it, dated.end()) << c.label;
    EXPECT_EQ(it->standing, c.standing) << dating::iso(c.today) << " " << c.label;
    const dating::DatedAppointment* next = dating::next_appointment(dated);
    // A null pointer means that nothing is next and is turned into "" to match the table. `label`
    // returns a `std::string`, so the whole expression is one too and is compared by its
    // characters, not by address.
    EXPECT_EQ(next ? label(next->appointment) : "", c.next) << dating::iso(c.today);
  }
}

}  // namespace
