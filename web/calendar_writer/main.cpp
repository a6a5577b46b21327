// The calendar file's writer in a browser: calendar::ical_text, libical with it, as a module of
// its own that the page fetches once the app is on screen and runs on "Add to calendar". In the
// app's own module libical's tables would be in the download that the first screen waits for.
// The page hands it the events one by one, then takes the file's text.
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/ical_text.hpp"

namespace {

std::vector<scene::CalendarEvent> events;
std::string text;

scene::Date day(int days_since_epoch) {
  return scene::Date{std::chrono::sys_days{std::chrono::days{days_since_epoch}}};
}

}  // namespace

// An event, its days counted from 1 January 1970, both included.
extern "C" EMSCRIPTEN_KEEPALIVE void calendar_writer_add(const char* uid, const char* summary,
                                                         const char* description, int first,
                                                         int last) {
  events.push_back({uid, summary, description, day(first), day(last)});
}

// The file of the events added since the last, stamped `now` (seconds since 1970); valid until
// the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* calendar_writer_text(double now) {
  text = calendar::ical_text(events,
                             scene::Seconds{std::chrono::seconds{static_cast<std::int64_t>(now)}});
  events.clear();
  return text.c_str();
}
