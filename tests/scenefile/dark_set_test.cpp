// The dark set of a scene file: which looks get a dark look, what it holds, and the predefined
// colours that every scene has.
#include <gtest/gtest.h>

#include "scenefile/scene_file.hpp"

namespace {

using look::Colour;

const std::string scene =
    "colours: {ink: \"#1f2933\", page: \"#fbfaf7\", chart: \"#5a8ab0\"}\n"
    "dark:\n"
    "  ink: \"#cfd5da\"\n"
    "  page: \"#111417\"\n"
    "  window: \"#11141780\"\n"
    "  chart_text: \"#a9b3bc\"\n"
    "  \"#ffffff\": \"#eceff2\"\n"
    "styles: {body: {colour: ink}, plain: {size: 18}}\n"
    "nodes:\n"
    "  - id: page\n"
    "    look: {fill: page}\n"
    "  - id: styled\n"
    "    look: {text: Hi, style: body}\n"
    "  - id: white\n"
    "    look: {text: Hi, text_colour: \"#FFFFFF\"}\n"
    "  - id: other_literal\n"
    "    look: {fill: \"#fbfaf7\", text: Hi, style: plain}\n"
    "  - id: chart\n"
    "    look: {chart: {type: bars, values: [1]}}\n"
    "  - id: own_chart\n"
    "    look: {chart: {type: bars, values: [1], colour: \"#000000\"}}\n";

TEST(DarkSet, LooksThatNameAColourOfTheSetGetADarkLook) {
  scenefile::SceneDesc desc = scenefile::read_scene_text(scene, "s.yaml");
  auto node = [&](const std::string& id) -> const scenefile::NodeDesc& {
    for (const scenefile::NodeDesc& n : desc.nodes) {
      if (n.id == id) return n;
    }
    throw std::runtime_error("no node " + id);
  };
  ASSERT_TRUE(node("page").dark_look);
  EXPECT_EQ(*node("page").look->fill, (Colour{0xfb, 0xfa, 0xf7, 255}));
  EXPECT_EQ(*node("page").dark_look->fill, (Colour{0x11, 0x14, 0x17, 255}));
  // Through a style's colour, and a literal that the set restates, in any case.
  ASSERT_TRUE(node("styled").dark_look);
  EXPECT_EQ(node("styled").dark_look->style.colour, (Colour{0xcf, 0xd5, 0xda, 255}));
  ASSERT_TRUE(node("white").dark_look);
  EXPECT_EQ(node("white").look->style.colour, (Colour{255, 255, 255, 255}));
  EXPECT_EQ(node("white").dark_look->style.colour, (Colour{0xec, 0xef, 0xf2, 255}));
  // The same value as a named colour, written as a literal: not a name of the set.
  EXPECT_FALSE(node("other_literal").dark_look);
  // A chart without colours of its own takes the predefined ones; dark: overrides those too.
  ASSERT_TRUE(node("chart").dark_look);
  EXPECT_EQ(node("chart").look->chart->colour, (Colour{0x5a, 0x8a, 0xb0, 255}));
  EXPECT_EQ(node("chart").look->chart->text_colour, (Colour{0x52, 0x60, 0x6d, 255}));
  EXPECT_EQ(node("chart").dark_look->chart->text_colour, (Colour{0xa9, 0xb3, 0xbc, 255}));
  EXPECT_TRUE(node("own_chart").dark_look) << "its labels still change";
  EXPECT_EQ(node("own_chart").dark_look->chart->colour, (Colour{0, 0, 0, 255}));
  // The window: white by day, the set's colour by night, always opaque.
  EXPECT_EQ(desc.window, (Colour{255, 255, 255, 255}));
  EXPECT_EQ(desc.dark_window, (Colour{0x11, 0x14, 0x17, 255}));
}

TEST(DarkSet, ASceneWithoutOneHasNoDarkLooks) {
  scenefile::SceneDesc desc = scenefile::read_scene_text(
      "colours: {window: \"#f0f0f0\", page: \"#fbfaf7\"}\n"
      "nodes:\n  - id: a\n    look: {fill: page, chart: {type: line, values: [1]}}\n",
      "s.yaml");
  EXPECT_FALSE(desc.nodes[0].dark_look);
  EXPECT_EQ(desc.window, (Colour{0xf0, 0xf0, 0xf0, 255})) << "colours: may redefine the window";
  EXPECT_EQ(desc.dark_window, desc.window);
}

}  // namespace
