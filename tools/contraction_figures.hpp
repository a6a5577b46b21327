// What a record of timed contractions shows: each one's length and the time from the start of
// the one before to its start, the last hour in a few figures, and the signs in the record that
// the maternity unit asks to be called about at once (a contraction of over 2 minutes, 6 or more
// in 10 minutes). Figures only: what they mean is the scene's words and the reader's midwife's.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "scene/details_store.hpp"

namespace tools {

using std::chrono::seconds;

inline constexpr seconds glance_span = std::chrono::hours{1};
inline constexpr seconds longest_usual_contraction = std::chrono::minutes{2};
inline constexpr seconds crowded_span = std::chrono::minutes{10};
inline constexpr std::size_t crowded_count = 6;

// From the start of contraction `k` of `record` back to the start of the one before it; none for
// the first.
std::optional<seconds> since_previous(const std::vector<scene::Contraction>& record, std::size_t k);

struct Glance {
  int count = 0;
  // Their mean length, and the mean time from one start to the next: none below two.
  seconds mean_length{0};
  std::optional<seconds> mean_interval;
};
// The contractions that started within the hour before `now`.
Glance last_hour(const std::vector<scene::Contraction>& record, scene::Seconds now);

struct CallSigns {
  bool over_two_minutes = false;
  bool six_in_ten_minutes = false;
  bool any() const { return over_two_minutes || six_in_ten_minutes; }
};
// The signs among the contractions that started within the last hour, and the one under way
// (started at `running`, if any), which counts from its start as the others do.
CallSigns call_signs(const std::vector<scene::Contraction>& record,
                     std::optional<scene::Seconds> running, scene::Seconds now);

}  // namespace tools
