// Calendar dates as a reader sees them: days added and counted, ISO dates read and written
// ("2027-03-13"), and dates in words ("13 March 2027", "3 to 23 March 2027").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scene/clock.hpp"

namespace dating {

using scene::Date;

Date add_days(Date date, int days);
// Days from `from` to `to`: positive when `to` is later.
int days_between(Date from, Date to);

// A valid date written as YYYY-MM-DD with years 1900 to 9999, or nothing.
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
