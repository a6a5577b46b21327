#include "web/download_calendar.hpp"

#include <emscripten.h>

#include <array>
#include <chrono>
#include <string>

#include "calendar/ical_text.hpp"

namespace web {
namespace {

int days_since_epoch(scene::Date date) {
  return static_cast<int>(std::chrono::sys_days{date}.time_since_epoch().count());
}

}  // namespace

scene::CalendarResult DownloadCalendar::add(const std::vector<scene::CalendarEvent>& events,
                                            scene::Seconds now) {
  EM_ASM({ guidePage.calendarEvents = []; });
  for (const scene::CalendarEvent& e : events) {
    EM_ASM(
        {
          guidePage.calendarEvents.push(
              [ UTF8ToString($0), UTF8ToString($1), UTF8ToString($2), $3, $4 ]);
        },
        e.uid.c_str(), e.summary.c_str(), e.description.c_str(), days_since_epoch(e.first),
        days_since_epoch(e.last));
  }
  // The browser's words, if the file could not be made or the browser would not take it.
  std::array<char, 256> refused{};
  EM_ASM(
      {
        var refused = guidePage.downloadCalendar(UTF8ToString($0), $1);
        if (refused) stringToUTF8(refused, $2, $3);
      },
      calendar::file_name, static_cast<double>(now.time_since_epoch().count()), refused.data(),
      refused.size());
  scene::CalendarResult result;
  result.where = calendar::file_name;
  result.problem = refused.data();
  result.written = result.problem.empty();
  result.downloaded = result.written;
  return result;
}

}  // namespace web
