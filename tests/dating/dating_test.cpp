// The dating of a pregnancy and its appointments, against dates worked out by hand: across a
// leap day, month and year ends, a due date today and one past.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dating/appointments.hpp"
#include "dating/calendar.hpp"
#include "dating/pregnancy.hpp"

namespace {

using dating::Date;

// Checks calendar text, due-date arithmetic and the appointment list against fixed dates. Today is
// passed in as an argument throughout, so no result here depends on the clock. Most cases share
// one pregnancy, with a period starting 28 October 2026 and a due date of 4 August 2027, and a
// second one falls due on a leap day. Progress is worked out from the due date and today, then
// turned into a page week and sentences. Appointment lists are compared row by row through
// expect_rows, and next_appointment is then asked to pick from the same list.
Date day(int y, unsigned m, unsigned d) {
  return Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

TEST(Calendar, ReadsOnlyRealIsoDatesAndWritesThemBack) {
  struct {
    const char* text;
    // No value marks text that must be refused: 29 February in a year without one, a month of 0 or
    // 13, a one-digit month, a trailing space, a sign in the year, an empty string. 31 December
    // 1899 is a real day but is refused too.
    std::optional<Date> date;
  } cases[] = {
      {"2027-03-13", day(2027, 3, 13)}, {"2028-02-29", day(2028, 2, 29)},
      {"2027-02-29", std::nullopt},     {"2027-13-01", std::nullopt},
      {"2027-3-13", std::nullopt},      {"2027-03-13 ", std::nullopt},
      {"+027-03-13", std::nullopt},     {"1899-12-31", std::nullopt},
      {"2027-00-10", std::nullopt},     {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dating::parse_iso(c.text), c.date) << c.text;
    // Only accepted text can be written back, and it must come out exactly as it went in.
    if (c.date) {
      EXPECT_EQ(dating::iso(*c.date), c.text);
    }
  }
}

TEST(Calendar, RangesInWordsSayEachPartOnce) {
  // A shared month and year are written once, at the end; the next two cases repeat only the parts
  // that differ, and a range of one day becomes a single date.
  EXPECT_EQ(dating::range_in_words(day(2027, 3, 3), day(2027, 3, 23)), "3 to 23 March 2027");
  EXPECT_EQ(dating::range_in_words(day(2028, 2, 29), day(2028, 3, 6)),
            "29 February to 6 March 2028");
  EXPECT_EQ(dating::range_in_words(day(2027, 12, 10), day(2028, 1, 6)),
            "10 December 2027 to 6 January 2028");
  EXPECT_EQ(dating::range_in_words(day(2027, 1, 1), day(2027, 1, 1)), "1 January 2027");
}

TEST(Dating, DueDateIs280DaysAfterThePeriodAcrossMonthAndLeapDays) {
  EXPECT_EQ(dating::due_from_period(day(2026, 10, 28)), day(2027, 8, 4));
  // This and the next case are a day apart and land on either side of the leap day's end: 29
  // February, then 1 March 2028.
  EXPECT_EQ(dating::due_from_period(day(2027, 5, 25)), day(2028, 2, 29));
  EXPECT_EQ(dating::due_from_period(day(2027, 5, 26)), day(2028, 3, 1));
  // The same day of May a year earlier gives 2 March, not 1 March, because February 2027 has only
  // 28 days.
  EXPECT_EQ(dating::due_from_period(day(2026, 5, 26)), day(2027, 3, 2));
}

TEST(Dating, WeeksDaysAndDaysToGo) {
  const Date due = day(2027, 8, 4);  // the first day of the last period: 28 October 2026
  struct {
    Date today;
    // Weeks and days come from the days since the period, which are 280 less to_go: on 23 March
    // 2027 that is 280 - 134 = 146, or 20 weeks and 6 days. The page week stays within 2 to 40, so
    // week 0 opens page week 2 and week 41 opens 40.
    int weeks, days, to_go, page;
    const char* line;
  } cases[] = {
      {day(2026, 10, 28), 0, 0, 280, 2, "You are 0 weeks and 0 days pregnant"},
      {day(2026, 11, 12), 2, 1, 265, 2, "You are 2 weeks and 1 day pregnant"},
      {day(2026, 11, 18), 3, 0, 259, 3, "You are 3 weeks and 0 days pregnant"},
      {day(2027, 3, 3), 18, 0, 154, 18, "You are 18 weeks and 0 days pregnant"},
      {day(2027, 3, 23), 20, 6, 134, 20, "You are 20 weeks and 6 days pregnant"},
      {day(2027, 8, 4), 40, 0, 0, 40, "You are 40 weeks and 0 days pregnant"},
      {day(2027, 8, 14), 41, 3, -10, 40, "You are 41 weeks and 3 days pregnant"},
  };
  for (const auto& c : cases) {
    dating::Progress p = dating::progress(due, c.today);
    EXPECT_EQ(p.weeks, c.weeks) << dating::iso(c.today);
    EXPECT_EQ(p.days, c.days) << dating::iso(c.today);
    EXPECT_EQ(p.days_to_go, c.to_go) << dating::iso(c.today);
    EXPECT_EQ(dating::page_week(p), c.page) << dating::iso(c.today);
    EXPECT_EQ(dating::weeks_line(p), c.line);
  }
  EXPECT_EQ(dating::days_line(dating::progress(due, day(2027, 8, 3)), due),
            "1 day to go until your due date, 4 August 2027.");
  // Only the opening is compared, so the advice that follows can be reworded without breaking the
  // test.
  EXPECT_TRUE(
      dating::days_line(dating::progress(due, due), due)
          .starts_with("Your due date is today, 4 August 2027. Many babies come after it."));
  const std::string past = dating::days_line(dating::progress(due, day(2027, 8, 14)), due);
  EXPECT_TRUE(past.starts_with("Your due date was 10 days ago, 4 August 2027.")) << past;
  EXPECT_NE(past.find("call your maternity unit at once"), std::string::npos) << past;
  // One day before the period starts there are 281 days to go, and the line must say so in words
  // instead of giving a negative week.
  EXPECT_TRUE(dating::weeks_line(dating::progress(due, day(2026, 10, 27)))
                  .starts_with("Your pregnancy weeks have not started yet"));
}

TEST(Dating, RefusesDueDatesBeyond42WeeksAheadOr4WeeksPastAndPeriodsAfterToday) {
  const Date today = day(2026, 12, 25);
  // Both limits are inclusive. 42 weeks is 294 days, which from 25 December 2026 reaches 15
  // October 2027, and 28 days back is 27 November; the refusals below lie one day beyond each.
  EXPECT_EQ(dating::refusal(day(2027, 10, 15), today), std::nullopt) << "exactly 42 weeks";
  EXPECT_EQ(dating::refusal(day(2026, 11, 27), today), std::nullopt) << "exactly 4 weeks";
  EXPECT_EQ(dating::refusal(today, today), std::nullopt);
  std::optional<std::string> far = dating::refusal(day(2027, 10, 16), today);
  // Stops the test here if there is no message, since the next line reads it.
  ASSERT_TRUE(far);
  EXPECT_TRUE(far->starts_with("That due date is more than 42 weeks from today.")) << *far;
  std::optional<std::string> old = dating::refusal(day(2026, 11, 26), today);
  ASSERT_TRUE(old);
  EXPECT_TRUE(old->starts_with("That due date is more than 4 weeks ago")) << *old;
  EXPECT_EQ(dating::period_refusal(today, today), std::nullopt);
  // A period starting tomorrow gives a due date 281 days ahead, inside the 294 allowed, so the
  // due-date limit alone would let it through.
  std::optional<std::string> tomorrow = dating::period_refusal(day(2026, 12, 26), today);
  ASSERT_TRUE(tomorrow);
  EXPECT_TRUE(tomorrow->starts_with("The first day of your last period cannot be after today"));
  EXPECT_TRUE(dating::period_refusal(day(2026, 1, 1), today)) << "a due date 9 weeks ago";
}

struct Row {
  const char* name;
  const char* when;
  bool past;
};

void expect_rows(const std::vector<dating::DatedAppointment>& dated, const std::vector<Row>& rows,
                 const std::string& which) {
  // A different length ends this helper before the loop could index past the shorter list. It does
  // not end the calling test, which carries on after the call.
  ASSERT_EQ(dated.size(), rows.size()) << which;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(dated[i].appointment.name, rows[i].name) << which << " row " << i;
    EXPECT_EQ(dated[i].when, rows[i].when) << which << " row " << i;
    EXPECT_EQ(dated[i].past, rows[i].past) << which << " row " << i;
  }
}

TEST(Appointments, FirstBabyWorkedOutByHand) {
  // First day of the last period 28 October 2026; today the anomaly scan's last day.
  const auto dated = dating::dated_appointments(day(2027, 8, 4), true, day(2027, 3, 23));
  // A row is past only once its last day is before today, so the anomaly scan, ending today, is
  // still open. Dates count from the period: 10+0 is day 70, 6 January 2027. A row without an end,
  // such as the RSV or flu vaccine, stays open.
  expect_rows(
      dated,
      {
          {"Booking appointment with your midwife", "By 10+0 weeks: by 6 January 2027", true},
          {"Dating scan", "10+0 to 13+6 weeks: 6 January to 2 February 2027", true},
          {"Combined screening test", "11+2 to 14+1 weeks: 15 January to 4 February 2027", true},
          {"Antenatal appointment at 16 weeks", "16+0 to 16+6 weeks: 17 to 23 February 2027", true},
          {"Whooping cough vaccine", "16+0 to 32+0 weeks: 17 February to 9 June 2027", false},
          {"Anomaly scan", "18+0 to 20+6 weeks: 3 to 23 March 2027", false},
          {"Antenatal appointment at 25 weeks", "25+0 to 25+6 weeks: 21 to 27 April 2027", false},
          {"Antenatal appointment at 28 weeks", "28+0 to 28+6 weeks: 12 to 18 May 2027", false},
          {"RSV vaccine", "From 28+0 weeks: from 12 May 2027", false},
          {"Antenatal appointment at 31 weeks", "31+0 to 31+6 weeks: 2 to 8 June 2027", false},
          {"Antenatal appointment at 34 weeks", "34+0 to 34+6 weeks: 23 to 29 June 2027", false},
          {"Antenatal appointment at 36 weeks", "36+0 to 36+6 weeks: 7 to 13 July 2027", false},
          {"Antenatal appointment at 38 weeks", "38+0 to 38+6 weeks: 21 to 27 July 2027", false},
          {"Antenatal appointment at 40 weeks", "40+0 to 40+6 weeks: 4 to 10 August 2027", false},
          {"Antenatal appointment at 41 weeks", "41+0 to 41+6 weeks: 11 to 17 August 2027", false},
          {"Flu vaccine", "At any stage of pregnancy", false},
      },
      "first baby");
  ASSERT_NE(dating::next_appointment(dated), nullptr);
  // The whooping cough vaccine stands earlier in the list and is open too, yet the scan is the one
  // expected: an open vaccine row is not what comes next.
  EXPECT_EQ(dating::next_appointment(dated)->appointment.name, "Anomaly scan");
}

TEST(Appointments, LaterBabyAcrossTheLeapDayDueToday) {
  // Due on 29 February 2028 (period 25 May 2027), and today is that day.
  const auto dated = dating::dated_appointments(day(2028, 2, 29), false, day(2028, 2, 29));
  // With false for a first baby, the appointments at 25, 31 and 40 weeks drop out, leaving 13 rows
  // instead of 16.
  expect_rows(
      dated,
      {
          {"Booking appointment with your midwife", "By 10+0 weeks: by 3 August 2027", true},
          {"Dating scan", "10+0 to 13+6 weeks: 3 to 30 August 2027", true},
          {"Combined screening test", "11+2 to 14+1 weeks: 12 August to 1 September 2027", true},
          {"Antenatal appointment at 16 weeks", "16+0 to 16+6 weeks: 14 to 20 September 2027",
           true},
          {"Whooping cough vaccine", "16+0 to 32+0 weeks: 14 September 2027 to 4 January 2028",
           true},
          {"Anomaly scan", "18+0 to 20+6 weeks: 28 September to 18 October 2027", true},
          {"Antenatal appointment at 28 weeks", "28+0 to 28+6 weeks: 7 to 13 December 2027", true},
          {"RSV vaccine", "From 28+0 weeks: from 7 December 2027", false},
          {"Antenatal appointment at 34 weeks", "34+0 to 34+6 weeks: 18 to 24 January 2028", true},
          {"Antenatal appointment at 36 weeks", "36+0 to 36+6 weeks: 1 to 7 February 2028", true},
          {"Antenatal appointment at 38 weeks", "38+0 to 38+6 weeks: 15 to 21 February 2028", true},
          {"Antenatal appointment at 41 weeks", "41+0 to 41+6 weeks: 7 to 13 March 2028", false},
          {"Flu vaccine", "At any stage of pregnancy", false},
      },
      "later baby");
  // The 38-week appointment ended on 21 February and there is none at 40 weeks, so the next one
  // starts on 7 March.
  EXPECT_EQ(dating::next_appointment(dated)->appointment.name, "Antenatal appointment at 41 weeks");
}

TEST(Appointments, PastTheDateOnlyTheLastIsNextAndAfterItNone) {
  const Date due = day(2027, 8, 4);
  auto dated = dating::dated_appointments(due, true, day(2027, 8, 14));
  // Row 13 of the first-baby list is the 40-week appointment, which ended on 10 August, four days
  // before this today.
  EXPECT_TRUE(dated[13].past) << dated[13].appointment.name;
  EXPECT_EQ(dating::next_appointment(dated)->appointment.name, "Antenatal appointment at 41 weeks");
  dated = dating::dated_appointments(due, true, day(2027, 8, 18));
  // The 41-week appointment ended on 17 August. The RSV and flu rows have no end date, but they
  // must not be offered in its place.
  EXPECT_EQ(dating::next_appointment(dated), nullptr);
}

}  // namespace
