// Calendar dates as a reader sees them: days added and counted, ISO dates read and written
// ("2027-03-13"), and dates in words ("13 March 2027", "3 to 23 March 2027").
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace dating {

// A day of the calendar, the same type as the engine's clock gives.
using Date = std::chrono::year_month_day;

Date add_days(Date date, int days);
// Days from `from` to `to`: positive when `to` is later.
int days_between(Date from, Date to);

// The dates that the guide reads, keeps and lets a reader pick: those that four digits of a year
// write, from 1900 on. A date outside them is never saved, since it could not be read back.
inline constexpr Date earliest_date{std::chrono::year{1900}, std::chrono::January,
                                    std::chrono::day{1}};
inline constexpr Date latest_date{std::chrono::year{9999}, std::chrono::December,
                                  std::chrono::day{31}};
bool in_range(Date date);

// A date in range written as YYYY-MM-DD, or nothing.
std::optional<Date> parse_iso(std::string_view text);
std::string iso(Date date);

// "3 March 2027".
std::string in_words(Date date);
// The shortest plain form: "3 to 23 March 2027", "28 February to 13 March 2027", "28 December
// 2026 to 10 January 2027"; a range of one day is that day.
std::string range_in_words(Date first, Date last);
// "March".
std::string month_name(unsigned month);

}  // namespace dating
