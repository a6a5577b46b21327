// Every emergency line of the bundled guide is followed by its three numbers as links to dial,
// in the order the line names them, each a button a finger can hit.
#include <gtest/gtest.h>

#include <string>

#include "scenefile/scene_file.hpp"

namespace {

TEST(BundledGuide, EveryEmergencyLineHasItsNumbersToDial) {
  const scenefile::SceneDesc desc =
      scenefile::read_scene_file(GUIDE_SOURCE_DIR "/content/guide.yaml");
  const auto& nodes = desc.nodes;
  int lines = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const auto& look = nodes[i].look;
    if (!look || !look->text) continue;
    const std::string& text = *look->text;
    if (!text.starts_with("Emergency: in the UK call 999") &&
        !text.starts_with("In an emergency: in the UK call 999")) {
      continue;
    }
    ++lines;
    SCOPED_TRACE(nodes[i].id);
    ASSERT_LT(i + 4, nodes.size());
    EXPECT_EQ(nodes[i + 1].parent, nodes[i].parent) << "the row comes right after the line";
    const char* numbers[] = {"999", "911", "112"};
    for (std::size_t k = 0; k < 3; ++k) {
      const scenefile::NodeDesc& call = nodes[i + 2 + k];
      EXPECT_EQ(call.parent, i + 1);
      ASSERT_TRUE(call.look && call.look->link);
      EXPECT_EQ(*call.look->link, std::string("tel:") + numbers[k]);
      EXPECT_EQ(call.look->text, std::string("Call ") + numbers[k]);
      EXPECT_GE(call.look->height.value_or(0), 48);
      EXPECT_TRUE(call.look->label && call.look->label->find(numbers[k]) != std::string::npos);
    }
  }
  EXPECT_GE(lines, 59) << "the start screen's and every help box's";
}

}  // namespace
