#include "web/download_calendar.hpp"

#include <emscripten.h>

#include <array>
#include <string>

#include "calendar/ical_text.hpp"

namespace web {

scene::CalendarResult DownloadCalendar::add(const std::vector<scene::CalendarEvent>& events,
                                            scene::Seconds now) {
  const std::string text = calendar::ical_text(events, now);
  // The browser's words, if it would not take the file.
  std::array<char, 256> refused{};
  EM_ASM(
      {
        var refused = guidePage.download(UTF8ToString($0), HEAPU8.slice($1, $1 + $2));
        if (refused) stringToUTF8(refused, $3, $4);
      },
      calendar::file_name, text.data(), text.size(), refused.data(), refused.size());
  scene::CalendarResult result;
  result.where = calendar::file_name;
  result.problem = refused.data();
  result.written = result.problem.empty();
  result.downloaded = result.written;
  return result;
}

}  // namespace web
