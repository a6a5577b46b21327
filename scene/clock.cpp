/*
 * Reads system time in whole seconds and converts a time to the local date.
 */
#include "scene/clock.hpp"

#include <ctime>

namespace scene {

Seconds LocalClock::now() const {
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

Date LocalClock::date_at(Seconds time) const {
  const std::time_t at = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&at, &local);
  // tm_year counts from 1900 and tm_mon from 0: 124 and 0 give January 2024.
  return Date{std::chrono::year{local.tm_year + 1900},
              std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
              std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace scene
