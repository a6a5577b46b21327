// The calendar file's writer in a browser: calendar::ical_text, libical with it, as a module of
// its own that the page fetches once the app is on screen and runs on "Add to calendar". In the
// app's own module libical's tables would be in the download that the first screen waits for.
#include <emscripten.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/ical_text.hpp"

namespace {

std::string text;

}  // namespace

// The file of the events in the `size` bytes at `events`, as web::DownloadCalendar lays them
// out, stamped `now` (seconds since 1970); valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* calendar_writer_text(const char* events,
                                                                 std::size_t size, double now) {
  std::string_view rest(events, size);
  const auto field = [&rest] {
    const std::string_view value = rest.substr(0, rest.find('\0'));
    rest.remove_prefix(std::min(rest.size(), value.size() + 1));
    return value;
  };
  const auto day = [&field] {
    const std::string_view digits = field();
    int days = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), days);
    return scene::Date{std::chrono::sys_days{std::chrono::days{days}}};
  };
  std::vector<scene::CalendarEvent> read;
  while (!rest.empty()) {
    scene::CalendarEvent& e = read.emplace_back();
    e.uid = field();
    e.summary = field();
    e.description = field();
    e.first = day();
    e.last = day();
  }
  text = calendar::ical_text(read,
                             scene::Seconds{std::chrono::seconds{static_cast<std::int64_t>(now)}});
  return text.c_str();
}
