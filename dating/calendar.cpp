/*
 * Turns dates into day counts, ISO text and English words, and back from ISO text. Adding and
 * counting days goes through sys_days, a plain count of days, so month ends and leap years need no
 * handling here. Reading is strict: the shape of the text is checked first, then its digits, then
 * the date against the calendar and the range.
 */
#include "dating/calendar.hpp"

#include <array>
#include <charconv>

namespace dating {

namespace chr = std::chrono;

Date add_days(Date date, int days) { return Date{chr::sys_days{date} + chr::days{days}}; }

int days_between(Date from, Date to) {
  return static_cast<int>((chr::sys_days{to} - chr::sys_days{from}).count());
}

namespace {

// The loop turns away a minus sign, which from_chars would accept. Empty text passes the loop but
// fails in from_chars, as does a number too large for an int.
std::optional<int> digits(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Right for 0 to 99 only: 7 gives "07".
std::string two_digits(unsigned n) { return std::string{char('0' + n / 10), char('0' + n % 10)}; }

}  // namespace

bool in_range(Date date) { return date.ok() && date >= earliest_date && date <= latest_date; }

std::optional<Date> parse_iso(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  std::optional<int> y = digits(text.substr(0, 4));
  std::optional<int> m = digits(text.substr(5, 2));
  std::optional<int> d = digits(text.substr(8, 2));
  if (!y || !m || !d) return std::nullopt;
  Date date{chr::year{*y}, chr::month{static_cast<unsigned>(*m)},
            chr::day{static_cast<unsigned>(*d)}};
  // Digits alone can still name no real day: 2027-02-30 gets this far and fails on ok().
  if (!in_range(date)) return std::nullopt;
  return date;
}

std::string iso(Date date) {
  return std::to_string(static_cast<int>(date.year())) + "-" +
         two_digits(static_cast<unsigned>(date.month())) + "-" +
         two_digits(static_cast<unsigned>(date.day()));
}

std::string month_name(unsigned month) {
  static const std::array<const char*, 12> names = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? names[month - 1] : "";
}

std::string in_words(Date date) {
  return std::to_string(static_cast<unsigned>(date.day())) + " " +
         month_name(static_cast<unsigned>(date.month())) + " " +
         std::to_string(static_cast<int>(date.year()));
}

std::string range_in_words(Date first, Date last) {
  if (first == last) return in_words(first);
  const std::string day = std::to_string(static_cast<unsigned>(first.day()));
  if (first.year() != last.year()) return in_words(first) + " to " + in_words(last);
  // The year is already known to be the same, so it is written once, with the last day.
  if (first.month() != last.month()) {
    return day + " " + month_name(static_cast<unsigned>(first.month())) + " to " + in_words(last);
  }
  return day + " to " + in_words(last);
}

}  // namespace dating
