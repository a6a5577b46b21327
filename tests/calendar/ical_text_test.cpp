// The calendar file as libical reads it back: one all-day event for each, from its first day to
// the day after its last, with its name and description as they were given (commas, semicolons,
// long lines and letters beyond ASCII included), and a file written whole or not at all.
#include "calendar/ical_text.hpp"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/calendar_file.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace chr = std::chrono;

scene::Date day(int y, unsigned m, unsigned d) {
  return scene::Date{chr::year{y}, chr::month{m}, chr::day{d}};
}

// The texts hold commas, a semicolon and colons, and the last description is over 200 octets, so
// its line has to be folded. That last event starts and ends on 31 December 2027, so its exclusive
// end falls on 1 January 2028.
const std::vector<scene::CalendarEvent> events = {
    {"anomaly-scan@pregnancy-guide.invalid", "Anomaly scan",
     "18+0 to 20+6 weeks: 3 to 23 March 2027. It looks for 11 conditions; ask, if unsure.",
     day(2027, 3, 3), day(2027, 3, 23)},
    // Across the end of February in a leap year, and of the year.
    {"leap@pregnancy-guide.invalid", "Leap", "Over 29 February", day(2028, 2, 28), day(2028, 3, 1)},
    {"new-year@pregnancy-guide.invalid", "Antenatal appointment at 41 weeks",
     std::string(200, 'x') + " é, done", day(2027, 12, 31), day(2027, 12, 31)},
};

// Here last is the event's final day, as in scene::CalendarEvent, and not the exclusive end that
// the file stores.
struct ReadBack {
  std::string uid, summary, description;
  scene::Date first, last;
};

scene::Date date_of(icaltimetype t) {
  return day(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
}

// The file's events, parsed by libical.
std::vector<ReadBack> parsed(const std::string& text) {
  std::vector<ReadBack> out;
  icalcomponent* file = icalparser_parse_string(text.c_str());
  // Text that libical cannot parse gives an empty list, which the caller's size check then
  // reports.
  if (!file) return out;
  EXPECT_EQ(icalcomponent_isa(file), ICAL_VCALENDAR_COMPONENT);
  // libical can return a component and still record errors inside it, so a result that is not null
  // does not prove a clean parse.
  EXPECT_EQ(icalcomponent_count_errors(file), 0);
  for (icalcomponent* e = icalcomponent_get_first_component(file, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(file, ICAL_VEVENT_COMPONENT)) {
    const icaltimetype start = icalcomponent_get_dtstart(e);
    const icaltimetype end = icalcomponent_get_dtend(e);
    EXPECT_TRUE(start.is_date && end.is_date) << "all-day";
    // The strings are copied into ReadBack here because libical owns the originals, which go when
    // the component is freed. DTEND is the day after the last one, so a day is taken off: 2 March
    // 2028 reads back as 1 March.
    out.push_back({icalcomponent_get_uid(e), icalcomponent_get_summary(e),
                   icalcomponent_get_description(e), date_of(start),
                   scene::Date{chr::sys_days{date_of(end)} - chr::days{1}}});
  }
  icalcomponent_free(file);
  return out;
}

// A fixed time, 09:00 on 10 January 2027, which makes the DTSTAMP line predictable and lets two
// calls of ical_text be compared as equal.
const scene::Seconds now = chr::sys_days{day(2027, 1, 10)} + chr::hours{9};

TEST(IcalText, ParsedBackByLibicalToTheSameDates) {
  const std::string text = calendar::ical_text(events, now);
  EXPECT_TRUE(text.starts_with("BEGIN:VCALENDAR\r\n")) << "CRLF line ends";
  EXPECT_NE(text.find("DTSTAMP:20270110T090000Z\r\n"), std::string::npos);
  // The leap event runs from 28 February to 1 March 2028, so its end is written as 2 March.
  EXPECT_NE(text.find("DTSTART;VALUE=DATE:20280228\r\nDTEND;VALUE=DATE:20280302\r\n"),
            std::string::npos);
  // Measures each line between CRLF pairs without counting the pair itself. The length is in
  // bytes, so the é counts as two.
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    EXPECT_LE(end - start, 75u) << "folded at 75 octets";
  }
  const std::vector<ReadBack> back = parsed(text);
  // Stops the test on a wrong count, since the loop below indexes back by the positions in events.
  ASSERT_EQ(back.size(), events.size());
  for (std::size_t k = 0; k < events.size(); ++k) {
    EXPECT_EQ(back[k].uid, events[k].uid);
    EXPECT_EQ(back[k].summary, events[k].summary);
    EXPECT_EQ(back[k].description, events[k].description);
    EXPECT_EQ(back[k].first, events[k].first) << k;
    EXPECT_EQ(back[k].last, events[k].last) << k;
  }
}

// Real calls, but every write fails as on a full disk.
class FullDisk final : public files::FileOps {
 public:
  // Reports failure as the system call does, with -1 and errno set; the problem text checked below
  // is the system's message for ENOSPC.
  ssize_t write(int, const void*, std::size_t) override {
    errno = ENOSPC;
    return -1;
  }
};

TEST(CalendarFile, WrittenWholeBesideTheDetailsOrNotAtAll) {
  testing_support::TempDir dir;
  const std::string folder = dir.path().string();
  calendar::CalendarFile file(folder);
  const scene::CalendarResult written = file.add(events, now);
  ASSERT_TRUE(written.written) << written.problem;
  EXPECT_EQ(written.where, folder + "/appointments.ics");
  EXPECT_EQ(dir.read("appointments.ics"), calendar::ical_text(events, now));

  FullDisk full;
  // Adds one event instead of three, so the file would differ from the earlier text if the failed
  // write had touched it.
  const scene::CalendarResult failed = calendar::CalendarFile(folder, full).add({events[0]}, now);
  EXPECT_FALSE(failed.written);
  EXPECT_EQ(failed.problem, "No space left on device");
  EXPECT_EQ(dir.read("appointments.ics"), calendar::ical_text(events, now)) << "the last one stays";
  std::vector<std::string> names;
  // Lists the whole folder, so a temporary file left under any name would show up.
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    names.push_back(e.path().filename());
  }
  EXPECT_EQ(names, std::vector<std::string>{"appointments.ics"}) << "no half-written file";

  EXPECT_TRUE(file.forget());
  EXPECT_FALSE(std::filesystem::exists(folder + "/appointments.ics"));
  EXPECT_TRUE(file.forget()) << "nothing to remove";

  // An empty folder name means there is nowhere to write, and add reports that as a problem in its
  // result.
  const scene::CalendarResult nowhere = calendar::CalendarFile("").add(events, now);
  EXPECT_FALSE(nowhere.written);
  EXPECT_EQ(nowhere.problem, "no home folder was found to keep it in");
}

}  // namespace
