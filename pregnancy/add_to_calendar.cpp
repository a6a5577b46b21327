/*
 * Picks the page's sentence for an export; with no events it answers at once and the calendar is
 * never called.
 */
#include "pregnancy/add_to_calendar.hpp"

#include "scene/wording.hpp"

std::string add_to_calendar(scene::Calendar& calendar,
                            const std::vector<scene::CalendarEvent>& events, scene::Seconds now,
                            const CalendarWords& words) {
  if (events.empty()) return words.nothing;
  const scene::CalendarResult result = calendar.add(events, now);
  // Failure is tested first, so `where` is read only for a success.
  if (!result.written) return scene::filled(words.not_written, {{"problem", result.problem}});
  if (result.downloaded) return scene::filled(words.downloaded, {{"file", result.where}});
  return scene::filled(words.written, {{"path", result.where}});
}
