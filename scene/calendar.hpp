// Where the reader's dates go when she adds them to her calendar: the events, each a window of
// whole days and what it is for, handed to the front end's calendar, which writes them as a file
// her calendar app opens (in a browser, a download). A front end without one leaves the button
// out.
#pragma once

#include <string>
#include <vector>

#include "scene/clock.hpp"

namespace scene {

struct CalendarEvent {
  // The same for the same appointment in every export, so that a calendar takes a second export
  // as an update of the first.
  std::string uid;
  std::string summary;
  std::string description;
  // Both included.
  Date first;
  Date last;
  friend bool operator==(const CalendarEvent&, const CalendarEvent&) = default;
};

struct CalendarResult {
  bool written = false;
  // Where the file went, or why it could not be written.
  std::string where;
  std::string problem;
  // Handed to the browser as a download named `where`, which the browser puts where it keeps
  // downloads, rather than written at the path `where`.
  bool downloaded = false;
};

class Calendar {
 public:
  virtual ~Calendar() = default;
  // Writes `events`, stamped `now`, whole or not at all.
  virtual CalendarResult add(const std::vector<CalendarEvent>& events, Seconds now) = 0;
  // Removes what was written, with the reader's other details: false when it is still there.
  virtual bool forget() = 0;
};

}  // namespace scene
