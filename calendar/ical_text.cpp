/*
 * Builds a libical tree, a calendar holding one event component for each entry, and turns it into
 * text. The calendar owns the events added to it, so freeing the root through Component frees them
 * all.
 */
#include "calendar/ical_text.hpp"

#include <libical/ical.h>

#include <chrono>
#include <ctime>
#include <memory>

namespace calendar {
namespace {

namespace chr = std::chrono;

struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The null date is already marked as a date without a time, so filling in year, month and day is
// enough for an all-day value.
icaltimetype all_day(scene::Date date) {
  icaltimetype day = icaltime_null_date();
  day.year = static_cast<int>(date.year());
  day.month = static_cast<int>(static_cast<unsigned>(date.month()));
  day.day = static_cast<int>(static_cast<unsigned>(date.day()));
  return day;
}

}  // namespace

std::string ical_text(const std::vector<scene::CalendarEvent>& events, scene::Seconds now) {
  Component file(icalcomponent_new_vcalendar());
  icalcomponent_add_property(file.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(file.get(),
                             icalproperty_new_prodid("-//Pregnancy and baby guide//EN"));
  icalcomponent_add_property(file.get(), icalproperty_new_calscale("GREGORIAN"));
  // In UTC, and taken once, so that all events of the file carry the same stamp.
  const icaltimetype stamp = icaltime_from_timet_with_zone(
      static_cast<std::time_t>(now.time_since_epoch().count()), 0, icaltimezone_get_utc_timezone());
  for (const scene::CalendarEvent& e : events) {
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(e.uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(all_day(e.first)));
    // The day is added through sys_days so that it carries over month and year ends: a last day of
    // 31 December gives 1 January.
    icalcomponent_add_property(
        event, icalproperty_new_dtend(all_day(scene::Date{chr::sys_days{e.last} + chr::days{1}})));
    icalcomponent_add_property(event, icalproperty_new_summary(e.summary.c_str()));
    icalcomponent_add_property(event, icalproperty_new_description(e.description.c_str()));
    // Transparent events do not mark her as busy on those days.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    icalcomponent_add_component(file.get(), event);
  }
  // The _r call hands over a buffer that the caller must free, hence the copy first.
  char* text = icalcomponent_as_ical_string_r(file.get());
  std::string out = text ? text : "";
  icalmemory_free_buffer(text);
  return out;
}

}  // namespace calendar
