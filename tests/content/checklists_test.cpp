// The hospital bag list is the labour page's "Your bag for the birth", item for item and group
// for group, so that the two never drift apart; and every item of both lists is a button of its
// list's controller, with a mark and words that say it is ticked.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content/guide_texts.hpp"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string text_of(const std::string& id) {
  const scenefile::NodeDesc* n = guide_texts::node(id);
  return n && n->look && n->look->text ? *n->look->text : "";
}

TEST(Checklists, TheBagIsTheLabourPagesListItemForItem) {
  std::vector<std::string> labour_page;
  for (const char* id :
       {"childbirth_bag_text_2", "childbirth_bag_text_3", "childbirth_bag_text_4"}) {
    const std::vector<std::string> lines = lines_of(text_of(id));
    ASSERT_FALSE(lines.empty()) << id;
    labour_page.push_back(
        lines.front().substr(0, lines.front().size() - 1));  // "For you, in labour"
    for (std::size_t k = 1; k < lines.size(); ++k) {
      ASSERT_TRUE(lines[k].starts_with("• ")) << lines[k];
      labour_page.push_back(lines[k].substr(std::string("• ").size()));
    }
  }
  std::vector<std::string> bag;
  for (const guide_texts::Text& t : guide_texts::texts_in("bag_page")) {
    if (t.id.ends_with("_heading") || t.id.starts_with("bag_text_")) bag.push_back(t.text);
  }
  EXPECT_EQ(bag, labour_page);
  EXPECT_EQ(labour_page.size(), 15u) << "3 groups of 12 items";
}

TEST(Checklists, EveryItemIsABoundButtonOfItsList) {
  for (const char* list : {"bag", "prefs"}) {
    SCOPED_TRACE(list);
    std::set<std::string> bound;
    for (const auto& c : guide_texts::scene().controllers) {
      if (c.id != list) continue;
      EXPECT_EQ(c.cls->name, "Checklist");
      for (const auto& ref : c.references) bound.insert(ref.node);
    }
    int items = 0;
    for (const auto& n : guide_texts::scene().nodes) {
      if (!n.on_click || n.on_click->controller != list ||
          !n.on_click->handler.starts_with("Toggle"))
        continue;
      ++items;
      const std::string k = n.on_click->handler.substr(6);
      EXPECT_EQ(n.id, std::string(list) + "_item_" + k);
      EXPECT_TRUE(bound.contains(std::string(list) + "_mark_" + k)) << n.id;
      EXPECT_TRUE(bound.contains(std::string(list) + "_said_" + k)) << n.id;
    }
    EXPECT_GE(items, 5);
  }
}

}  // namespace
