/*
 * Works out figures from a record of contractions and a given time, keeping no state. The record
 * must be in order of start, oldest first, since the intervals are taken between neighbours and
 * from first to last.
 */
#include "tools/contraction_figures.hpp"

#include <algorithm>

namespace tools {
namespace {

// A start exactly an hour ago is out, and so is one later than now, as after the clock was set
// back.
bool within_the_hour(scene::Seconds start, scene::Seconds now) {
  return start <= now && now - start < glance_span;
}

// Rounded to the nearest second.
seconds mean(seconds total, int count) {
  // Adds half the divisor in whole numbers: 101 s over 3 gives (202 + 3) / 6 = 34. The count must
  // not be zero.
  return seconds{(total.count() * 2 + count) / (2 * count)};
}

}  // namespace

std::optional<seconds> since_previous(const std::vector<scene::Contraction>& record,
                                      std::size_t k) {
  if (k == 0 || k >= record.size()) return std::nullopt;
  return record[k].start - record[k - 1].start;
}

Glance last_hour(const std::vector<scene::Contraction>& record, scene::Seconds now) {
  Glance glance;
  seconds total{0};
  std::optional<scene::Seconds> first, last;
  for (const scene::Contraction& c : record) {
    if (!within_the_hour(c.start, now)) continue;
    ++glance.count;
    total += c.length;
    if (!first) first = c.start;
    last = c.start;
  }
  if (glance.count == 0) return glance;
  glance.mean_length = mean(total, glance.count);
  // Three starts have two gaps between them: at 0, 300 and 900 s the mean is 900 / 2 = 450 s.
  if (glance.count >= 2) glance.mean_interval = mean(*last - *first, glance.count - 1);
  return glance;
}

CallSigns call_signs(const std::vector<scene::Contraction>& record,
                     std::optional<scene::Seconds> running, scene::Seconds now) {
  CallSigns signs;
  std::vector<scene::Seconds> starts;
  for (const scene::Contraction& c : record) {
    if (!within_the_hour(c.start, now)) continue;
    starts.push_back(c.start);
    if (c.length > longest_usual_contraction) signs.over_two_minutes = true;
  }
  if (running && *running <= now) {
    starts.push_back(*running);
    if (now - *running > longest_usual_contraction) signs.over_two_minutes = true;
  }
  std::sort(starts.begin(), starts.end());
  // Each window is six starts in a row; exactly 10 minutes from first to sixth still counts.
  for (std::size_t i = 0; i + crowded_count <= starts.size(); ++i) {
    if (starts[i + crowded_count - 1] - starts[i] <= crowded_span) signs.six_in_ten_minutes = true;
  }
  return signs;
}

}  // namespace tools
