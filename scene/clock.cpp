#include "scene/clock.hpp"

#include <ctime>

namespace scene {

Date LocalClock::today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // std::localtime shares one buffer; the engine asks from one thread only.
  if (const std::tm* found = std::localtime(&now)) local = *found;
  return Date{std::chrono::year{local.tm_year + 1900},
              std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
              std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace scene
