// One word for each thing across the guide, and every page dated and sourced the same way.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "content/guide_texts.hpp"

namespace {

using guide_texts::Text;

struct Unwanted {
  std::string pattern;  // a regular expression
  std::string instead;
};

const std::vector<Unwanted> unwanted = {
    {"\\b[Uu]rine\\b|\\b[Pp]ee(s|ing)?\\b", "wee"},
    // A no-break space keeps a figure and its unit, or a service and its number, on one line.
    {"[0-9]°C|[0-9] °C|[0-9] ° C", "38\u00a0°C, with a no-break space"},
    {"NHS 111", "NHS\u00a0111, with a no-break space"},
    {"‘|’|“|”", "straight quotes and apostrophes"},
};

TEST(GuideWording, OneWordForEachThing) {
  for (const Unwanted& u : unwanted) {
    const std::regex pattern(u.pattern);
    for (const Text& t : guide_texts::all_texts()) {
      EXPECT_FALSE(std::regex_search(t.text, pattern))
          << t.id << " should say " << u.instead << ": " << t.text;
    }
  }
}

// Whether `n` lies in a screen that says when it was reviewed.
bool on_dated_screen(const scenefile::NodeDesc& n) {
  const std::regex reviewed_id(".*_reviewed");
  const scenefile::NodeDesc* root = &n;
  while (root->parent) root = &guide_texts::scene().nodes[*root->parent];
  for (const Text& t : guide_texts::texts_in(root->id)) {
    if (std::regex_match(t.id, reviewed_id)) return true;
  }
  return false;
}

// Each page says when it was checked against its sources and when it is next due, and names the
// guideline or page it draws on, not only the body. The advice that the controllers write is
// dated with the screen each is attached in.
TEST(GuideWording, EveryPageIsDatedAndNamesItsSources) {
  const std::regex reviewed_id(".*_reviewed");
  const std::regex sources_id(".*_sources");
  const std::regex named_source("NICE [A-Z]{2,3}[0-9]+|: '");
  // A review is due a year after the last, on the same day.
  const std::regex dated(
      "Last reviewed: ([1-9][0-9]? (January|February|March|April|May|June|July|August|September|"
      "October|November|December)) (20[0-9]{2})\\. Next review: \\1 (20[0-9]{2})\\.");
  int pages = 0;
  for (const Text& t : guide_texts::all_texts()) {
    if (std::regex_match(t.id, reviewed_id)) {
      ++pages;
      std::smatch m;
      if (!std::regex_match(t.text, m, dated)) {
        ADD_FAILURE() << t.id << ": " << t.text;
        continue;
      }
      EXPECT_EQ(std::stoi(m[4]), std::stoi(m[3]) + 1) << t.id << ": " << t.text;
    }
    if (std::regex_match(t.id, sources_id)) {
      EXPECT_TRUE(std::regex_search(t.text, named_source)) << t.id << ": " << t.text;
    }
  }
  EXPECT_GT(pages, 55);
  int advice = 0;
  for (const guide_texts::Wording& w : guide_texts::wordings()) {
    if (!std::regex_search(w.text.text, guide_texts::destination())) continue;
    ++advice;
    ASSERT_NE(w.on, nullptr) << w.text.id;
    EXPECT_TRUE(on_dated_screen(*w.on)) << w.text.id << " is on no dated screen: " << w.text.text;
  }
  EXPECT_GE(advice, 5) << "the start screen's advice and the appointments' marks";
}

}  // namespace

// A screen's title is the name on the button that opens it (a button may add the weeks it covers).
TEST(GuideWording, TitlesMatchTheButtonsThatOpenThem) {
  const std::vector<std::string> topics = {"week_by_week",
                                           "antenatal_care",
                                           "childbirth",
                                           "birth_control",
                                           "newborn",
                                           "baby_development",
                                           "child_health",
                                           "infertility",
                                           "exercises",
                                           "pregnancy_diet",
                                           "pregnancy_planning",
                                           "ten_tips",
                                           "signs_symptoms",
                                           "diet_first_trimester",
                                           "diet_second_trimester",
                                           "diet_third_trimester",
                                           "diet_foods_to_avoid",
                                           "diet_vitamins",
                                           "diet_hydration"};
  std::vector<std::pair<std::string, std::string>> pairs = {
      {"main_about_button", "side_menu_title"},
      {"medicines_button", "medicines_title"},
      {"travel_button", "travel_title"},
      {"pregnancy_loss_button", "pregnancy_loss_title"}};
  for (const auto& t : topics) pairs.emplace_back(t + "_button", t + "_title");
  for (const auto& [button_id, title_id] : pairs) {
    // A button's name is its first text: its own, or that of the first box inside it.
    const std::vector<guide_texts::Text> on_button = guide_texts::texts_in(button_id);
    const auto* title = guide_texts::node(title_id);
    ASSERT_FALSE(on_button.empty()) << button_id;
    ASSERT_TRUE(title && title->look && title->look->text) << title_id;
    const std::string& name = on_button.front().text;
    const std::string& heading = *title->look->text;
    EXPECT_TRUE(name == heading || name.starts_with(heading + " ("))
        << button_id << " says \"" << name << "\", " << title_id << " \"" << heading << "\"";
  }
}

// A back button names the screen it leads to, after its arrow and a no-break space.
TEST(GuideWording, BackButtonsNameTheScreenTheyLeadTo) {
  std::vector<std::pair<std::string, std::string>> backs = {
      {"home_button", "home_menu_title"},
      {"diet_back_button", "diet_menu_title"},
      {"medicines_back_button", "home_menu_title"},
      {"travel_back_button", "home_menu_title"}};
  for (int k = 1; k <= guide_texts::week_page_count; ++k) {
    backs.emplace_back(guide_texts::week_page_id(k) + "_back", "week_by_week_title");
  }
  for (const auto& [back_id, title_id] : backs) {
    const auto* back = guide_texts::node(back_id);
    const auto* title = guide_texts::node(title_id);
    ASSERT_TRUE(back && back->look && back->look->text) << back_id;
    ASSERT_TRUE(title && title->look && title->look->text) << title_id;
    EXPECT_EQ(*back->look->text, "‹\u00a0" + *title->look->text) << back_id;
  }
  // The first screen carries the guide's name, so its way back is called by what it is.
  for (const char* to_main : {"guide_menu_button", "diet_menu_button", "side_close_button"}) {
    const auto* back = guide_texts::node(to_main);
    ASSERT_TRUE(back && back->look && back->look->text) << to_main;
    EXPECT_EQ(*back->look->text, "‹\u00a0Main menu") << to_main;
  }
}

// Each week's button, and each arrow to it, says the title of the page it opens.
TEST(GuideWording, WeekButtonsAndArrowsNameThePageTheyOpen) {
  const std::regex week_handler("Week([0-9]+)Button");
  int checked = 0;
  for (const auto& n : guide_texts::scene().nodes) {
    std::smatch m;
    if (!n.on_click || !std::regex_match(n.on_click->handler, m, week_handler)) continue;
    const int page = std::stoi(m[1]);
    const auto* title = guide_texts::node(guide_texts::week_page_id(page) + "_title");
    ASSERT_TRUE(title && title->look && title->look->text) << n.id;
    ASSERT_TRUE(n.look && n.look->label) << n.id;
    const std::string& label = *n.look->label;
    const std::string& heading = *title->look->text;
    EXPECT_TRUE(label == heading || label == "Previous: " + heading || label == "Next: " + heading)
        << n.id << " says \"" << label << "\", page " << page << " \"" << heading << "\"";
    ++checked;
  }
  EXPECT_EQ(checked, 39 + 38 + 38);
}
