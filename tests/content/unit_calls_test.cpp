// Every line of the bundled guide that sends the reader to her maternity unit has, in its box, the
// button that calls the unit's number once she has given it (and until then takes her to the
// keypad), bound to the controller that writes what it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

#include "tests/content/guide_texts.hpp"

namespace {

TEST(BundledGuide, EveryLineThatSaysCallYourMaternityUnitHasItsButton) {
  const scenefile::SceneDesc& desc = guide_texts::scene();
  const auto& nodes = desc.nodes;
  const std::regex calls_the_unit("[Cc]all (your|the) maternity unit");
  std::set<std::string> bound;
  for (const auto& c : desc.controllers) {
    if (c.cls->name != "CallNumbers") continue;
    for (const auto& ref : c.references) {
      if (ref.field->name.starts_with("callButton")) bound.insert(ref.node);
    }
  }
  int lines = 0;
  std::set<std::string> buttons;
  for (const auto& n : nodes) {
    if (!n.look || !n.look->text || !n.parent || n.on_click ||
        !std::regex_search(*n.look->text, calls_the_unit)) {
      continue;
    }
    ++lines;
    SCOPED_TRACE(n.id + ": " + *n.look->text);
    auto button = std::find_if(nodes.begin(), nodes.end(), [&](const scenefile::NodeDesc& b) {
      return b.parent == n.parent && b.on_click && b.on_click->controller == "numbers" &&
             b.on_click->handler == "CallUnit";
    });
    if (button == nodes.end()) {
      ADD_FAILURE() << "no button in its box that calls the maternity unit";
      continue;
    }
    buttons.insert(button->id);
    EXPECT_EQ(button->look->text, "Call your maternity unit");
    EXPECT_GE(button->look->height.value_or(0), 48);
    EXPECT_TRUE(bound.contains(button->id)) << button->id << " is no callButton of `numbers`";
  }
  EXPECT_GE(lines, 200) << "the help boxes' lines and the pages' own";
  EXPECT_GE(buttons.size(), 49u);
}

}  // namespace
