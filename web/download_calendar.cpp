#include "web/download_calendar.hpp"

#include <emscripten.h>

#include <array>
#include <chrono>
#include <string>

#include "calendar/ical_text.hpp"

namespace web {
namespace {

// Each event's uid, summary, description, first and last days (counted from 1 January 1970),
// each ended by a NUL: the calendar writer's module reads them so.
std::string laid_out(const std::vector<scene::CalendarEvent>& events) {
  std::string out;
  const auto day = [&out](scene::Date date) {
    out += std::to_string(std::chrono::sys_days{date}.time_since_epoch().count());
    out += '\0';
  };
  for (const scene::CalendarEvent& e : events) {
    for (const std::string* text : {&e.uid, &e.summary, &e.description}) {
      out += *text;
      out += '\0';
    }
    day(e.first);
    day(e.last);
  }
  return out;
}

}  // namespace

scene::CalendarResult DownloadCalendar::add(const std::vector<scene::CalendarEvent>& events,
                                            scene::Seconds now) {
  const std::string laid = laid_out(events);
  // The browser's words, if the file could not be made or the browser would not take it.
  std::array<char, 256> refused{};
  EM_ASM(
      {
        var refused = guidePage.downloadCalendar(UTF8ToString($0), HEAPU8.slice($1, $1 + $2), $3);
        if (refused) stringToUTF8(refused, $4, $5);
      },
      calendar::file_name, laid.data(), laid.size(),
      static_cast<double>(now.time_since_epoch().count()), refused.data(), refused.size());
  scene::CalendarResult result;
  result.where = calendar::file_name;
  result.problem = refused.data();
  result.written = result.problem.empty();
  result.downloaded = result.written;
  return result;
}

}  // namespace web
