// The rules that the window soak holds every screen to, on screens made by hand: one fault a row,
// each found with its message, and a clean screen with none.
#include "checks/layout_rules.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "draw/looks.hpp"
#include "scene/scene.hpp"

namespace {

draw::Box& add_box(draw::Screen& screen, std::string id, draw::Rect rect) {
  draw::Box& box = screen.boxes.emplace_back();
  box.id = std::move(id);
  box.rect = box.clip = rect;
  return box;
}

// Two buttons over one another.
void buttons(draw::Screen& screen, const char* a, const char* b) {
  for (const char* id : {a, b}) {
    draw::Box& box = add_box(screen, id, {0, 0, 100, 48});
    box.node = scene::NodeHandle{};
    box.button = screen.boxes.size() - 1;
  }
}

TEST(LayoutRules, EachBrokenRuleIsFoundWithItsMessage) {
  scene::Scene scene;
  const scene::NodeHandle row = scene.create("row", true, "", std::nullopt);
  scene.create("left", true, "", row);
  scene.create("right", true, "", row);
  scene.create("dialog", true, "", std::nullopt);
  // A page that covers the whole screen from inside the row, its own back button in it.
  const scene::NodeHandle page = scene.create("page", true, "", row);
  scene.create("page_back", true, "", page);
  draw::Looks looks;
  auto full_screen = std::make_shared<look::Look>();
  full_screen->full_screen = true;
  looks.set(page, full_screen);
  const checks::SceneShape shape(scene, looks);
  struct Case {
    std::string name;
    std::function<void(draw::Screen&)> make;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"clean",
       [](draw::Screen& s) {
         add_box(s, "page", {0, 0, 360, 640});
       },
       {}},
      {"squeezed scroller",
       [](draw::Screen& s) {
         add_box(s, "list", {0, 0, 360, 30}).scroll_max = 100;
       },
       {"scrolling box 'list' is 30 pixels tall at text scale 2, under 48: too short to scroll "
        "what it holds"}},
      {"outside the window",
       [](draw::Screen& s) {
         add_box(s, "wide", {0, 0, 400, 640});
       },
       {"box wide shows at {0, 0, 400, 640}, outside the window"}},
      {"overlapping buttons in one row",
       [](draw::Screen& s) { buttons(s, "left", "right"); },
       {"buttons left {0, 0, 100, 48} and right {0, 0, 100, 48} overlap"}},
      {"a root stacked over another", [](draw::Screen& s) { buttons(s, "left", "dialog"); }, {}},
      {"a full-screen box over its parent's row",
       [](draw::Screen& s) { buttons(s, "left", "page_back"); },
       {}},
  };
  for (const Case& c : cases) {
    draw::Screen screen;
    screen.width = 360;
    screen.height = 640;
    c.make(screen);
    EXPECT_EQ(checks::layout_warnings(screen, shape, 2), c.warnings) << c.name;
  }
}

}  // namespace
