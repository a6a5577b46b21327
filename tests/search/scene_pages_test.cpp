#include "search/scene_pages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "scenefile/scene_load.hpp"
#include "support/engine_fixture.hpp"

namespace {

class ScenePages : public testing_support::EngineFixture {
 protected:
  ScenePages() {
    desc_ = scenefile::load_scene(GUIDE_SOURCE_DIR "/tests/search/data/tabs.yaml", engine);
    for (const auto& n : desc_.nodes) looks_[n.id] = n.look.get();
    engine.run_frame();
  }
  search::LookOf look_of() const {
    return [this](scene::NodeHandle n) { return looks_.at(engine.scene().id(n)); };
  }

  // Must stay alive with the fixture, since looks_ points at looks held through it.
  scenefile::SceneDesc desc_;
  std::unordered_map<std::string, const look::Look*> looks_;
};

TEST_F(ScenePages, HeldNodesWithTextAreThePages) {
  search::ScenePages found = search::scene_pages(engine, look_of());
  ASSERT_EQ(found.pages.size(), 2u);
  // The buttons, the topic's own text outside every page and the note that never shows are
  // no page's text.
  EXPECT_EQ(found.pages[0].id, "first_tab");
  EXPECT_EQ(found.pages[0].title, "Feeding");
  ASSERT_EQ(found.pages[0].texts.size(), 2u);
  EXPECT_EQ(found.pages[0].texts[1].node, "first_text");
  EXPECT_EQ(found.pages[1].id, "second_tab");
  // A help box's text is a help line; a chart's caption, the sources and the review date say
  // what the page is, not what it answers, and are left out.
  ASSERT_EQ(found.pages[1].texts.size(), 3u);
  EXPECT_EQ(found.pages[1].texts[1].text, "Expect six or more wet nappies a day.");
  EXPECT_FALSE(found.pages[1].texts[1].help);
  EXPECT_EQ(found.pages[1].texts[2].node, "second_help_1");
  EXPECT_TRUE(found.pages[1].texts[2].help);
  EXPECT_EQ(found.page_nodes[1], *engine.scene().find("second_tab"));
  EXPECT_EQ(found.parents, (std::vector<std::optional<std::size_t>>{std::nullopt, std::nullopt}));

  std::vector<std::string> texts;
  for (const search::SceneText& t : found.texts) {
    texts.push_back(engine.scene().id(t.node) + (t.page ? "@" + std::to_string(*t.page) : ""));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"topic_intro", "first_heading@0", "first_text@0",
                                             "second_heading@1", "second_text@1", "second_help_1@1",
                                             "second_chart_caption@1", "second_sources@1",
                                             "second_reviewed@1"}));
}

}  // namespace
