// The week pages of the bundled guide against the week table they are written from: each page's
// length, weight and size comparison, its growth chart, and the wiring that ties the page, its
// index button and its neighbours to the same week.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "content/guide_texts.hpp"

namespace {

using guide_texts::scene_path;
using guide_texts::week_of_page;
using guide_texts::week_page_id;

// The pages are written from the week table below.
constexpr int page_count = guide_texts::week_page_count;
constexpr int first_measured_week = 4;
constexpr int last_week = 40;

struct WeekFact {
  int week;
  double length_cm;
  std::optional<int> grams;  // none: under 1 g
};

// Length: crown to rump to week 19, head to heel from 20. Weight: the common average chart.
const std::vector<WeekFact> week_table = {
    {4, 0.1, {}},     {5, 0.2, {}},     {6, 0.5, {}},     {7, 1.0, {}},     {8, 1.6, 1},
    {9, 2.3, 2},      {10, 3.1, 4},     {11, 4.1, 7},     {12, 5.4, 14},    {13, 7.4, 23},
    {14, 8.7, 43},    {15, 10.1, 70},   {16, 11.6, 100},  {17, 13.0, 140},  {18, 14.2, 190},
    {19, 15.3, 240},  {20, 25.6, 300},  {21, 26.7, 360},  {22, 27.8, 430},  {23, 28.9, 501},
    {24, 30.0, 600},  {25, 34.6, 660},  {26, 35.6, 760},  {27, 36.6, 875},  {28, 37.6, 1000},
    {29, 38.6, 1200}, {30, 39.9, 1300}, {31, 41.1, 1500}, {32, 42.4, 1700}, {33, 43.7, 1900},
    {34, 45.0, 2100}, {35, 46.2, 2400}, {36, 47.4, 2600}, {37, 48.6, 2900}, {38, 49.8, 3100},
    {39, 50.7, 3300}, {40, 51.2, 3500},
};
// Lengths from this week on are not confirmed by a source: pages give them in whole centimetres.
constexpr int first_approximate_length_week = 35;
constexpr double table_rounding_cm = 0.05;
constexpr double approximate_length_tolerance_cm = 0.5;
constexpr int head_to_heel_from_week = 20;

// What each comparison item typically weighs, in grams: a medium item, rounded. Real items vary by
// a third either way, so the pages compare only by weight, and each week's item must weigh more
// than the last and lie near the baby's average weight.
const std::map<std::string, double> item_grams = {
    {"poppy seed", 0.0003},
    {"sesame seed", 0.004},
    {"lentil", 0.06},
    {"pea", 0.3},
    {"blueberry", 1.5},
    {"raspberry", 3},
    {"grape", 5},
    {"cherry", 8},
    {"strawberry", 15},
    {"kumquat", 20},
    {"apricot", 40},
    {"plum", 70},
    {"lemon", 100},
    {"orange", 140},
    {"avocado", 200},
    {"pomegranate", 250},
    {"mango", 300},
    {"grapefruit", 350},
    {"papaya", 450},
    {"iceberg lettuce", 540},
    {"cauliflower", 600},
    {"coconut", 700},
    {"swede", 800},
    {"cabbage", 900},
    {"butternut squash", 1000},
    {"large cabbage", 1250},
    {"pineapple", 1400},
    {"cantaloupe melon", 1500},
    {"spaghetti squash", 1700},
    {"small honeydew melon", 1900},
    {"honeydew melon", 2200},
    {"small pumpkin", 2400},
    {"2.5 kg bag of potatoes", 2500},
    {"large honeydew melon", 2900},
    {"3 kg bag of potatoes", 3000},
    {"small watermelon", 3300},
    {"average newborn baby", 3500},
};
// How far an item may lie from the baby's average weight, as a ratio either way.
constexpr double item_weight_ratio = 1.5;

std::string page_id(int k) { return week_page_id(k); }

std::string week_name(int k) {
  return k == 1 ? "Weeks 1–2" : "Week " + std::to_string(week_of_page(k));
}

const WeekFact& fact_of_week(int week) { return week_table.at(week - first_measured_week); }

// "1,000" -> 1000
double parse_number(std::string digits) {
  std::erase(digits, ',');
  return std::stod(digits);
}

// The first number written before ` UNIT` (a whole word) in `text`.
std::optional<double> number_before(const std::string& text, const std::string& unit) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex("(\\d[\\d,]*(?:\\.\\d+)?) " + unit + "\\b"))) {
    return std::nullopt;
  }
  return parse_number(m[1]);
}

// A weight written in g or in kg, in grams.
std::optional<double> grams_in(const std::string& text) {
  if (auto kg = number_before(text, "kg")) return *kg * 1000;
  return number_before(text, "g");
}

// `value` to two significant figures, as the pages round weights ("about 500 g", not "501 g").
double two_figures(double value) {
  const double unit = std::pow(10.0, std::floor(std::log10(value)) - 1);
  return std::round(value / unit) * unit;
}

// The length a chart bar shows: the table's, or in whole centimetres where the table's figure is
// approximate, as the page's text gives it.
double plotted_length(const WeekFact& fact) {
  return fact.week >= first_approximate_length_week ? std::round(fact.length_cm) : fact.length_cm;
}

class WeekPagesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    desc_ = new scenefile::SceneDesc(scenefile::read_scene_file(scene_path()));
  }
  static void TearDownTestSuite() {
    delete desc_;
    desc_ = nullptr;
  }

  static const scenefile::NodeDesc* node(const std::string& id) {
    for (const auto& n : desc_->nodes) {
      if (n.id == id) return &n;
    }
    return nullptr;
  }
  // The text of node `id`; an empty string, after a failure, when it has none.
  static std::string text_of(const std::string& id) {
    const auto* n = node(id);
    if (!n || !n->look || !n->look->text) {
      ADD_FAILURE() << id << " has no text in " << scene_path();
      return "";
    }
    return *n->look->text;
  }
  static std::string click_of(const std::string& id) {
    const auto* n = node(id);
    if (!n || !n->on_click) return "";
    return n->on_click->controller + "." + n->on_click->handler;
  }
  // Whether node `id` lies inside node `ancestor`.
  static bool inside(const std::string& id, const std::string& ancestor) {
    const auto* n = node(id);
    while (n && n->parent) {
      n = &desc_->nodes[*n->parent];
      if (n->id == ancestor) return true;
    }
    return false;
  }

  static scenefile::SceneDesc* desc_;
};

scenefile::SceneDesc* WeekPagesTest::desc_ = nullptr;

TEST_F(WeekPagesTest, MeasuredWeeksGiveTheTableFigures) {
  for (int k = 3; k <= page_count; ++k) {
    const int week = week_of_page(k);
    const WeekFact& fact = fact_of_week(week);
    SCOPED_TRACE(page_id(k) + " (week " + std::to_string(week) + ")");

    const std::string length = text_of(page_id(k) + "_length");
    const auto cm = number_before(length, "cm");
    ASSERT_TRUE(cm) << "no length in cm: " << length;
    const bool approximate = week >= first_approximate_length_week;
    EXPECT_NEAR(*cm, fact.length_cm,
                approximate ? approximate_length_tolerance_cm : table_rounding_cm)
        << length;
    if (approximate) {
      EXPECT_NE(length.find("approximate"), std::string::npos) << length;
    }
    // The week-20 jump in length is the change of measure, which the page must name.
    if (week >= 5) {
      const char* measure = week < head_to_heel_from_week ? "crown to rump" : "head to heel";
      EXPECT_NE(length.find(measure), std::string::npos) << length;
    }

    const std::string weight = text_of(page_id(k) + "_weight");
    if (fact.grams) {
      const auto grams = grams_in(weight);
      ASSERT_TRUE(grams) << "no weight in g or kg: " << weight;
      EXPECT_DOUBLE_EQ(*grams, two_figures(*fact.grams)) << weight;
    } else {
      EXPECT_EQ(weight, "Less than 1 g");
    }
  }
}

TEST_F(WeekPagesTest, WeeksBeforeImplantationGiveNoFigures) {
  for (int k : {1, 2}) {
    for (const char* part : {"_length", "_weight", "_compare"}) {
      const std::string text = text_of(page_id(k) + part);
      EXPECT_FALSE(number_before(text, "cm") || number_before(text, "mm") || grams_in(text))
          << page_id(k) << part << ": " << text;
      EXPECT_EQ(text.find("as heavy as"), std::string::npos) << page_id(k) << part << ": " << text;
    }
  }
}

TEST_F(WeekPagesTest, LengthAndWeightNeverShrinkFromPageToPage) {
  double last_cm = 0, last_grams = 0;
  for (int k = 3; k <= page_count; ++k) {
    const auto cm = number_before(text_of(page_id(k) + "_length"), "cm");
    const std::string weight = text_of(page_id(k) + "_weight");
    // Under 1 g counts as 0, so that 1 g at week 8 is growth.
    const double grams = weight.starts_with("Less than") ? 0 : grams_in(weight).value_or(-1);
    ASSERT_TRUE(cm) << page_id(k);
    EXPECT_GE(*cm, last_cm) << page_id(k);
    EXPECT_GE(grams, last_grams) << page_id(k) << ": " << weight;
    last_cm = *cm;
    last_grams = grams;
  }
}

TEST_F(WeekPagesTest, ComparisonItemsGrowByWeightAndMatchTheBaby) {
  const std::regex comparison("About as heavy as an? (.+)");
  double last_grams = 0;
  std::string last_item = "nothing";
  for (int k = 3; k <= page_count; ++k) {
    const WeekFact& fact = fact_of_week(week_of_page(k));
    const std::string text = text_of(page_id(k) + "_compare");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, comparison)) << page_id(k) << ": " << text;
    const std::string item = m[1];
    const auto found = item_grams.find(item);
    ASSERT_NE(found, item_grams.end()) << page_id(k) << ": no weight known for " << item;
    const double grams = found->second;
    EXPECT_GT(grams, last_grams) << page_id(k) << ": " << item << " after " << last_item;
    if (fact.grams) {
      EXPECT_LE(grams, *fact.grams * item_weight_ratio) << page_id(k) << ": " << item;
      EXPECT_GE(grams, *fact.grams / item_weight_ratio) << page_id(k) << ": " << item;
    } else {
      EXPECT_LT(grams, 1) << page_id(k) << ": " << item << " for a baby under 1 g";
    }
    last_grams = grams;
    last_item = item;
  }
}

TEST_F(WeekPagesTest, EveryChartIsTheLengthChartWithThisWeekHighlighted) {
  for (int k = 1; k <= page_count; ++k) {
    SCOPED_TRACE(page_id(k));
    const auto* n = node(page_id(k) + "_chart");
    ASSERT_TRUE(n && n->look && n->look->chart);
    EXPECT_TRUE(inside(n->id, page_id(k)));
    const look::Chart& chart = *n->look->chart;
    EXPECT_EQ(chart.kind, look::Chart::Kind::bars);
    ASSERT_EQ(chart.values.size(), week_table.size());
    ASSERT_EQ(chart.labels.size(), week_table.size());
    for (std::size_t i = 0; i < week_table.size(); ++i) {
      const WeekFact& fact = week_table[i];
      EXPECT_EQ(chart.labels[i], std::to_string(fact.week));
      EXPECT_DOUBLE_EQ(chart.values[i], plotted_length(fact)) << "week " << fact.week;
    }
    EXPECT_EQ(chart.x_label, "Week");
    EXPECT_EQ(chart.y_label, "Length (cm)");
    const int week = week_of_page(k);
    if (week < first_measured_week) {
      EXPECT_FALSE(chart.highlight);
    } else {
      ASSERT_TRUE(chart.highlight);
      EXPECT_EQ(week_table.at(*chart.highlight).week, week);
    }
  }
}

// The chart's two steps and its source are explained on every page that shows a figure, and the
// reader is told that a scan report may differ.
TEST_F(WeekPagesTest, MeasuredPagesNameTheChartAndExplainItsSteps) {
  for (int k = 3; k <= page_count; ++k) {
    SCOPED_TRACE(page_id(k));
    const std::string caption = text_of(page_id(k) + "_chart_caption");
    for (const char* words : {"crown to rump until week 19", "head to heel from week 20",
                              "from 24 to 25 weeks (30.0 to 34.6 cm)",
                              "weeks 35 to 40 are approximate", "scan report"}) {
      EXPECT_NE(caption.find(words), std::string::npos) << words << " not in: " << caption;
    }
    const std::string sources = text_of(page_id(k) + "_sources");
    EXPECT_NE(sources.find("Wigglesworth"), std::string::npos) << sources;
  }
}

TEST_F(WeekPagesTest, PagesIndexButtonsAndNeighboursNameTheSameWeek) {
  for (int k = 1; k <= page_count; ++k) {
    SCOPED_TRACE(page_id(k));
    const auto* page = node(page_id(k));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->shown);
    EXPECT_EQ(page->tag, "LevelPannels");
    EXPECT_TRUE(inside(page->id, "week_by_week_panel"));
    EXPECT_EQ(text_of(page_id(k) + "_title"), week_name(k));

    const std::string button = "week_button_" + std::to_string(k);
    EXPECT_EQ(click_of(button), "weeks.Week" + std::to_string(k) + "Button");
    EXPECT_EQ(text_of(button), k == 1 ? "1–2" : std::to_string(week_of_page(k)));

    EXPECT_EQ(click_of(page_id(k) + "_back"), "weeks.BackButton");
    // No page lies before the first or after the last: weeks 40 and 41 have handlers that
    // only close the pages.
    EXPECT_EQ(click_of(page_id(k) + "_prev"),
              k > 1 ? "weeks.Week" + std::to_string(k - 1) + "Button" : "");
    EXPECT_EQ(click_of(page_id(k) + "_next"),
              k < page_count ? "weeks.Week" + std::to_string(k + 1) + "Button" : "");
  }
  EXPECT_EQ(week_of_page(page_count), last_week);
}

}  // namespace
