// What a page says after "Add to calendar": a file written (its path), one downloaded (its name),
// or nothing added (the problem), in the page's own words.
#pragma once

#include <string>

#include "scene/calendar.hpp"

struct CalendarWords {
  const std::string& written;      // `{path}`
  const std::string& downloaded;   // `{file}`
  const std::string& not_written;  // `{problem}`
};

std::string calendar_said(const scene::CalendarResult& result, const CalendarWords& words);
