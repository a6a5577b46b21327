/*
 * Writes the given events as one calendar file in the folder, or removes that file again, with a
 * failed write told in the result's problem.
 */
#include "calendar/calendar_file.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "calendar/ical_text.hpp"
#include "files/replacing_file.hpp"

namespace calendar {

scene::CalendarResult CalendarFile::add(const std::vector<scene::CalendarEvent>& events,
                                        scene::Seconds now) {
  scene::CalendarResult result;
  if (folder_.empty()) {
    result.problem = "no home folder was found to keep it in";
    return result;
  }
  result.where = folder_ + "/" + file_name;
  const std::string text = ical_text(events, now);
  try {
    files::ReplacingFile file(result.where, 0600, ops_);
    // Thrown so that a failed write ends in the same catch as a failed commit(); `written` is set
    // only once both have gone through.
    if (!file.write(text.data(), text.size())) throw std::runtime_error(std::strerror(errno));
    file.commit();
  } catch (const std::runtime_error& failure) {
    result.problem = failure.what();
    return result;
  }
  result.written = true;
  return result;
}

bool CalendarFile::forget() {
  if (folder_.empty()) return true;
  const std::string path = folder_ + "/" + file_name;
  const bool left_gone = files::remove_left_behind(path, ops_);
  // A file that is already gone counts as forgotten, but the answer is still false if
  // remove_left_behind() failed before.
  if (ops_.unlink(path.c_str()) != 0) return errno == ENOENT && left_gone;
  files::sync_folder(folder_, ops_);
  return left_gone;
}

}  // namespace calendar
