// The reader's calendar on the desktop: her dates written whole, as an iCalendar file, beside
// her details (calendar::file_name in their folder), for her calendar app to open.
#pragma once

#include <string>
#include <vector>

#include "files/file_ops.hpp"
#include "scene/calendar.hpp"

namespace calendar {

class CalendarFile final : public scene::Calendar {
 public:
  // `folder` empty: there is no folder to write to, and each add says so.
  explicit CalendarFile(std::string folder, files::FileOps& ops = files::system_file_ops())
      : folder_(std::move(folder)), ops_(ops) {}

  scene::CalendarResult add(const std::vector<scene::CalendarEvent>& events,
                            scene::Seconds now) override;
  bool forget() override;

 private:
  std::string folder_;
  files::FileOps& ops_;
};

}  // namespace calendar
