// The appointments added to the reader's calendar: PregnancyToday's "Add to calendar".
#include "pregnancy/add_to_calendar.hpp"
#include "pregnancy/calendar_uid.hpp"
#include "pregnancy/pregnancy_today.hpp"
#include "scene/engine.hpp"
#include "scene/wording.hpp"

std::vector<scene::CalendarEvent> PregnancyToday::calendar_events(const scene::Details& details,
                                                                  scene::Date today) const {
  std::vector<scene::CalendarEvent> events;
  for (const dating::DatedAppointment& d :
       dating::dated_appointments(details.due_date, details.first_baby, today)) {
    // Only those still to come: one whose days have gone is no date for a calendar, and one
    // without any (the flu vaccine) has none to give.
    if (d.standing != dating::Standing::open || (!d.first && !d.last)) continue;
    const scene::Date first = d.first ? *d.first : *d.last;
    const scene::Date last = d.last ? *d.last : *d.first;
    if (dating::days_between(today, last) < 0) continue;
    const std::string name = name_of(d.appointment);
    std::string description = when_of(d) + ".";
    if (const std::string& note = note_of(d.appointment); !note.empty()) description += " " + note;
    events.push_back({calendar_uid(name), name, description, first, last});
  }
  return events;
}

void PregnancyToday::AddToCalendar() {
  scene::Calendar* calendar = engine().calendar();
  const std::optional<scene::Details>& details = engine().store().details();
  if (!calendar || !details) return;
  const std::vector<scene::CalendarEvent> events =
      calendar_events(*details, engine().clock().today());
  engine().set_text(CalendarText, add_to_calendar(*calendar, events, engine().clock().now(),
                                                  {.written = CalendarWritten,
                                                   .downloaded = CalendarDownloaded,
                                                   .not_written = CalendarNotWritten,
                                                   .nothing = CalendarNothing}));
  CalendarText.show();
}
