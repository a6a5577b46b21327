// The contraction timer's figures for hand-worked records: each one's time since the one before,
// the last hour's means, and the signs that ask for a call at once, at their edges.
#include "tools/contraction_figures.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using std::chrono::seconds;

const scene::Seconds t0 = std::chrono::sys_days{std::chrono::year{2027} / 7 / 20};

// Contractions of {start, length} in seconds after t0.
std::vector<scene::Contraction> record(std::initializer_list<std::pair<int, int>> spans) {
  std::vector<scene::Contraction> out;
  for (auto [start, length] : spans) out.push_back({t0 + seconds{start}, seconds{length}});
  return out;
}

// An early labour settling in: 7, 6, 5, 4.5 and 4 minutes apart, each a little longer.
const std::vector<scene::Contraction> settling =
    record({{0, 40}, {420, 45}, {780, 50}, {1080, 55}, {1350, 60}, {1590, 65}});

TEST(ContractionFigures, EachIsTimedFromTheStartOfTheOneBefore) {
  const std::optional<seconds> expected[] = {std::nullopt, seconds{420}, seconds{360},
                                             seconds{300}, seconds{270}, seconds{240}};
  for (std::size_t k = 0; k < settling.size(); ++k) {
    EXPECT_EQ(tools::since_previous(settling, k), expected[k]) << k;
  }
  EXPECT_EQ(tools::since_previous(settling, 6), std::nullopt);
}

TEST(ContractionFigures, TheLastHourAtAGlance) {
  const struct {
    const char* name;
    int now;
    int count;
    int mean_length;
    std::optional<int> mean_interval;
  } cases[] = {
      // 315 s over 6 is 52.5, rounded up; 1590 s from the first start to the last over 5 gaps.
      {"all six", 1700, 6, 53, 318},
      // The first started exactly an hour before: no longer in it.
      {"an hour after the first", 3600, 5, 55, 293},
      {"a second less", 3599, 6, 53, 318},
      {"one left", 1590 + 3599, 1, 65, std::nullopt},
      {"none left", 1590 + 3600, 0, 0, std::nullopt},
      // A clock set back: what starts after now is not counted.
      {"before the last began", 1500, 5, 50, 338},
  };
  for (const auto& c : cases) {
    const tools::Glance glance = tools::last_hour(settling, t0 + seconds{c.now});
    EXPECT_EQ(glance.count, c.count) << c.name;
    EXPECT_EQ(glance.mean_length, seconds{c.mean_length}) << c.name;
    EXPECT_EQ(glance.mean_interval,
              c.mean_interval ? std::optional<seconds>(seconds{*c.mean_interval}) : std::nullopt)
        << c.name;
  }
}

TEST(ContractionFigures, TheSignsToCallAboutAtOnce) {
  const struct {
    const char* name;
    std::vector<scene::Contraction> record;
    std::optional<int> running;
    int now;
    bool over_two_minutes;
    bool six_in_ten;
  } cases[] = {
      {"settling in", settling, std::nullopt, 1700, false, false},
      {"2 minutes is not over 2", record({{0, 120}}), std::nullopt, 200, false, false},
      {"a second more is", record({{0, 121}}), std::nullopt, 200, true, false},
      {"an hour later, no longer", record({{0, 121}}), std::nullopt, 3600, false, false},
      {"one under way for over 2 minutes", {}, 0, 121, true, false},
      {"one under way for 2", {}, 0, 120, false, false},
      {"6 within 10 minutes",
       record({{0, 50}, {120, 50}, {240, 50}, {360, 50}, {480, 50}, {600, 50}}), std::nullopt, 700,
       false, true},
      {"6 within a second more",
       record({{0, 50}, {120, 50}, {240, 50}, {360, 50}, {480, 50}, {601, 50}}), std::nullopt, 700,
       false, false},
      {"5, and the sixth under way", record({{0, 50}, {120, 50}, {240, 50}, {360, 50}, {480, 50}}),
       590, 600, false, true},
      {"6 in 10 minutes among others further apart",
       record({{0, 60},
               {900, 60},
               {1000, 60},
               {1100, 60},
               {1200, 60},
               {1300, 60},
               {1400, 60},
               {2400, 60}}),
       std::nullopt, 2500, false, true},
  };
  for (const auto& c : cases) {
    const std::optional<scene::Seconds> running =
        c.running ? std::optional<scene::Seconds>(t0 + seconds{*c.running}) : std::nullopt;
    const tools::CallSigns signs = tools::call_signs(c.record, running, t0 + seconds{c.now});
    EXPECT_EQ(signs.over_two_minutes, c.over_two_minutes) << c.name;
    EXPECT_EQ(signs.six_in_ten_minutes, c.six_in_ten) << c.name;
    EXPECT_EQ(signs.any(), c.over_two_minutes || c.six_in_ten) << c.name;
  }
}

}  // namespace
