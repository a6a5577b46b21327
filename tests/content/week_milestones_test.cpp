// Each milestone of a baby's growth that the week pages name sits in a week that embryology gives
// for it (weeks from the first day of the last period), so that none is told too early or late.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "content/guide_texts.hpp"

namespace {

struct Milestone {
  std::string words;  // a regular expression, matched against the page's "Your baby" text
  int first_week, last_week;
};

const std::vector<Milestone> milestones = {
    {"implantation", 4, 4},
    {"heart has started to beat", 5, 5},
    {"neural tube, .*, closes", 6, 6},
    {"buds", 6, 7},
    {"hands and feet", 7, 7},
    {"[Ff]ingers and toes are starting to form", 8, 8},
    {"first small movements", 8, 9},
    {"four chambers", 9, 10},
    {"called a fetus|now a fetus", 10, 11},
    {"kidneys", 11, 16},
    {"hair called lanugo", 13, 16},
    {"fingerprints", 14, 19},
    {"hearing", 18, 20},
    {"vernix", 18, 20},
    {"[Ee]yebrows and eyelashes", 20, 23},
    {"surfactant", 24, 26},
    {"startle", 24, 26},
    {"eyes begin to open", 26, 28},
    {"(respond|react)s? to light", 26, 40},
    {"pupils", 30, 32},
    {"sleep and waking", 28, 32},
    {"head-down", 34, 37},
    // The US names for parts of term, said as the US's: the UK has one term, 37 to 41 weeks.
    {"US doctors call 37 and 38 weeks 'early term'", 37, 37},
    {"US doctors call a baby 'full term'", 39, 39},
    {"[Ii]n the UK.* term", 37, 39},
};

TEST(WeekMilestones, EachMilestoneIsToldInItsWeeks) {
  for (const Milestone& m : milestones) {
    SCOPED_TRACE(m.words);
    const std::regex words(m.words);
    std::vector<int> weeks;
    for (int k = 1; k <= guide_texts::week_page_count; ++k) {
      const auto* n = guide_texts::node(guide_texts::week_page_id(k) + "_baby_text");
      ASSERT_TRUE(n && n->look && n->look->text) << guide_texts::week_page_id(k);
      if (std::regex_search(*n->look->text, words)) weeks.push_back(guide_texts::week_of_page(k));
    }
    EXPECT_FALSE(weeks.empty()) << "no page tells it";
    for (int week : weeks) {
      EXPECT_GE(week, m.first_week) << "told too early, at week " << week;
      EXPECT_LE(week, m.last_week) << "told too late, at week " << week;
    }
  }
}

}  // namespace
