/*
 * Turns a calendar's result into the page's sentence, testing for failure first, then for a
 * download.
 */
#include "pregnancy/calendar_said.hpp"

#include "scene/wording.hpp"

std::string calendar_said(const scene::CalendarResult& result, const CalendarWords& words) {
  if (!result.written) return scene::filled(words.not_written, {{"problem", result.problem}});
  if (result.downloaded) return scene::filled(words.downloaded, {{"file", result.where}});
  return scene::filled(words.written, {{"path", result.where}});
}
