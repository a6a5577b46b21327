// "Add to calendar", as the appointments and the baby's checks both offer it: the dates still to
// come handed to the front end's calendar, and what the page then says in its own words.
#pragma once

#include <string>
#include <vector>

#include "scene/calendar.hpp"

struct CalendarWords {
  const std::string& written;      // `{path}`
  const std::string& downloaded;   // `{file}`
  const std::string& not_written;  // `{problem}`
  const std::string& nothing;      // no date is still to come
};

// What to say once `events` were added to `calendar` (a file written, one downloaded, or the
// problem), or that there was nothing to add.
std::string add_to_calendar(scene::Calendar& calendar,
                            const std::vector<scene::CalendarEvent>& events, scene::Seconds now,
                            const CalendarWords& words);
