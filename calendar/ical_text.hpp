// The reader's events as an iCalendar file (RFC 5545), written with libical: a VCALENDAR of one
// all-day VEVENT for each, from its first day to the day after its last (DTEND is exclusive).
#pragma once

#include <string>
#include <vector>

#include "scene/calendar.hpp"

namespace calendar {

// The file's name, wherever it goes: beside the details, or to the browser's downloads.
inline constexpr const char* file_name = "appointments.ics";

// The file's text, stamped `now` (DTSTAMP), with CRLF line ends and long lines folded.
std::string ical_text(const std::vector<scene::CalendarEvent>& events, scene::Seconds now);

}  // namespace calendar
