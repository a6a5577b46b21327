// The reader's calendar in a browser: her events handed to the page, whose calendar writer
// (web/calendar_writer/, the desktop's calendar::ical_text) makes the same iCalendar file as the
// desktop writes beside her details, and which offers it as a download of its own making (a Blob
// behind a link that it clicks), since a page has no folder that her calendar app could open.
#pragma once

#include <vector>

#include "scene/calendar.hpp"

namespace web {

class DownloadCalendar final : public scene::Calendar {
 public:
  scene::CalendarResult add(const std::vector<scene::CalendarEvent>& events,
                            scene::Seconds now) override;
  // The page keeps no copy: a file downloaded is the reader's, among her downloads, where no page
  // reaches.
  bool forget() override { return true; }
};

}  // namespace web
