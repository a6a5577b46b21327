// Every emergency line of the bundled guide is followed by its three numbers as links to dial,
// in the order the line names them, and every line that sends the reader to NHS 111 by a button
// that dials it, each a button a finger can hit.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "content/guide_texts.hpp"
#include "scenefile/scene_file.hpp"

namespace {

// Whether node `n` is a button that dials `number`, says so and is tall enough to hit.
void expect_call_button(const scenefile::NodeDesc& n, const std::string& number,
                        const std::string& says) {
  SCOPED_TRACE(n.id);
  ASSERT_TRUE(n.look && n.look->link);
  EXPECT_EQ(*n.look->link, "tel:" + number);
  EXPECT_EQ(n.look->text, says);
  EXPECT_GE(n.look->height.value_or(0), 48);
  EXPECT_TRUE(n.look->label && n.look->label->find(number) != std::string::npos);
}

TEST(BundledGuide, EveryEmergencyLineHasItsNumbersToDial) {
  const scenefile::SceneDesc desc =
      scenefile::read_scene_file(GUIDE_SOURCE_DIR "/content/guide.yaml");
  const auto& nodes = desc.nodes;
  int lines = 0, on_search_screen = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const auto& look = nodes[i].look;
    if (!look || !look->text) continue;
    const std::string& text = *look->text;
    if (!text.starts_with("Emergency: in the UK call 999") &&
        !text.starts_with("In an emergency: in the UK call 999")) {
      continue;
    }
    ++lines;
    for (std::optional<std::size_t> at = i; at; at = nodes[*at].parent) {
      if (nodes[*at].id == "search_page") ++on_search_screen;
    }
    SCOPED_TRACE(nodes[i].id);
    ASSERT_LT(i + 4, nodes.size());
    EXPECT_EQ(nodes[i + 1].parent, nodes[i].parent) << "the row comes right after the line";
    const char* numbers[] = {"999", "911", "112"};
    for (std::size_t k = 0; k < 3; ++k) {
      const scenefile::NodeDesc& call = nodes[i + 2 + k];
      EXPECT_EQ(call.parent, i + 1);
      expect_call_button(call, numbers[k], std::string("Call ") + numbers[k]);
    }
  }
  EXPECT_GE(lines, 59) << "the start screen's and every help box's";
  // A reader may search because something feels wrong.
  EXPECT_EQ(on_search_screen, 1) << "the search screen's help";
}

// A line that a controller writes has no buttons after it, so none of them names a number to
// call: that belongs on a line of the scene's own, with its buttons.
TEST(BundledGuide, NoTextAControllerWritesNamesAnEmergencyNumber) {
  for (const guide_texts::Wording& w : guide_texts::wordings()) {
    for (const char* number : {"999", "911", "112"}) {
      EXPECT_EQ(w.text.text.find(number), std::string::npos) << w.text.id << ": " << w.text.text;
    }
  }
  EXPECT_GT(guide_texts::wordings().size(), 50u);
}

// A help box's lines share the button after its numbers line; any other text has its own after
// it, in the same box. A list of sources names NHS 111 Wales and sends nobody anywhere, and a
// button that calls NHS 111 says so.
TEST(BundledGuide, EveryLineThatSendsToNhs111HasAButtonToDialIt) {
  const scenefile::SceneDesc desc =
      scenefile::read_scene_file(GUIDE_SOURCE_DIR "/content/guide.yaml");
  const auto& nodes = desc.nodes;
  const std::string nhs_111 = "NHS\u00a0111";
  const std::regex sources(".*sources.*");
  auto within = [&](std::size_t n, std::size_t box) {
    for (std::optional<std::size_t> at = nodes[n].parent; at; at = nodes[*at].parent) {
      if (*at == box) return true;
    }
    return false;
  };
  int lines = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const auto& look = nodes[i].look;
    if (!look || !look->text || look->text->find(nhs_111) == std::string::npos) continue;
    if (look->link || std::regex_match(nodes[i].id, sources) || !nodes[i].parent) continue;
    ++lines;
    SCOPED_TRACE(nodes[i].id + ": " + *look->text);
    std::optional<std::size_t> button;
    for (std::size_t j = i + 1; j < nodes.size() && within(j, *nodes[i].parent); ++j) {
      if (nodes[j].look && nodes[j].look->link == "tel:111") {
        button = j;
        break;
      }
    }
    if (!button) {
      ADD_FAILURE() << "no button to call NHS 111 after the line";
      continue;
    }
    expect_call_button(nodes[*button], "111", "Call " + nhs_111);
  }
  EXPECT_GT(lines, 150) << "the help boxes' lines and the pages' own";
}

}  // namespace
