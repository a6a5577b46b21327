// The layout pass lays each node out once for each set of constraints it is given: a row, a grid
// or an overlay that lays a child out again at its extent reuses what lies below it, so that
// nesting costs no more than its nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/draw/layout_fixture.hpp"

namespace {

// `depth` containers of `layout`, each holding a box taller than the next level and then the next
// level, so that every level lays the next out again at its extent.
std::string nested(const std::string& layout, int depth) {
  std::string yaml = "nodes:\n";
  std::string indent = "  ";
  for (int i = 0; i < depth; ++i) {
    yaml += indent + "- id: level" + std::to_string(i) + "\n";
    yaml += indent + "  look: {layout: " + layout + ", align: stretch, padding: 1}\n";
    yaml += indent + "  children:\n";
    yaml += indent + "    - {id: tall" + std::to_string(i) +
            ", look: {text: \"words\", width: 20, height: " + std::to_string(2000 - 3 * i) + "}}\n";
    indent += "    ";
  }
  return yaml;
}

class LayoutCounts : public testing_support::LayoutTest {
 protected:
  static const draw::Box& box_in(const draw::Screen& screen, std::string_view id) {
    return box(screen, id);
  }
};

TEST_F(LayoutCounts, EachNodeIsLaidOutOnceForEachOfItsConstraints) {
  constexpr int depth = 100;
  // A grid lays a cell out at most twice: at its own height and at its row's. A row or an overlay
  // that stretches gives each level a new extent, which its subtree is laid out at again: once a
  // level above, however often each level above was laid out (it was 2^depth for a grid).
  const struct {
    std::string layout;
    int most;
  } cases[] = {{"grid", 2}, {"row", depth}, {"overlay", depth}, {"column", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    engine.change_scene();
    looks.forget_dead(engine.scene());
    load(nested(c.layout, depth));
    draw::LayoutCounts counts;
    const draw::Screen screen = draw::lay_out(engine.scene(), front::buttons_of(engine), looks,
                                              viewport, measure, {}, {}, &counts);
    EXPECT_NE(screen.find("tall99"), nullptr);
    EXPECT_EQ(counts.size(), 2u * depth) << "every node is laid out";
    int most = 0;
    for (const auto& [node, times] : counts) most = std::max(most, times);
    EXPECT_EQ(most, c.most);
  }
}

// A screen of hidden pages, each shown in turn along its way from the root, as the looks' check
// shows them: every box of the part is the box the whole screen has with that page shown, and
// what lies off the way is laid out once for all the pages.
TEST_F(LayoutCounts, PartsAlongAWayShareWhatLiesOffIt) {
  constexpr int pages = 50;
  std::string yaml =
      "nodes:\n  - id: root\n    look: {layout: column, scroll: true, gap: 2, fill: \"#ffffff\"}\n "
      "   children:\n"
      "      - {id: shown_text, look: {text: \"always there\"}}\n";
  for (int i = 0; i < pages; ++i) {
    const std::string n = std::to_string(i);
    yaml += "      - id: page" + n + "\n        shown: false\n        look: {layout: row}\n" +
            "        children:\n          - {id: text" + n + ", look: {text: \"page " + n +
            " words\"}}\n          - {id: go" + n +
            ", on_click: c.Button_One, look: {fill: " + "\"#123456\", height: 50}}\n";
  }
  yaml +=
      "  - {id: other_root, look: {text: \"another root\"}}\ncontrollers:\n"
      "  - {class: SideMenuPannel, id: c, node: other_root}\n";
  load(yaml);
  const draw::ButtonTest buttons = front::buttons_of(engine);
  draw::KeptFrames kept;
  draw::LayoutCounts counts;
  const draw::Screen all =
      draw::lay_out_part(engine.scene(), buttons, looks, viewport, measure, {}, {}, kept, &counts);
  EXPECT_EQ(all.boxes.size(),
            draw::lay_out(engine.scene(), buttons, looks, viewport, measure, {}, {}).boxes.size())
      << "an empty way is the whole screen";
  for (int i = 0; i < pages; ++i) {
    SCOPED_TRACE(i);
    const scene::NodeHandle page = node("page" + std::to_string(i));
    engine.scene().set_shown(page, true);
    const scene::NodeHandle way[] = {node("root"), page};
    const draw::Screen part = draw::lay_out_part(engine.scene(), buttons, looks, viewport, measure,
                                                 {}, way, kept, &counts);
    engine.scene().set_shown(node("other_root"), false);
    const draw::Screen whole =
        draw::lay_out(engine.scene(), buttons, looks, viewport, measure, {}, {});
    engine.scene().set_shown(node("other_root"), true);
    engine.scene().set_shown(page, false);
    // The root and what the page holds, with the indices they are linked by.
    ASSERT_EQ(part.boxes.size(), 3u);
    for (const draw::Box& box : part.boxes) {
      const draw::Box& same = box_in(whole, box.id);
      EXPECT_EQ(static_cast<const draw::BoxPicture&>(box),
                static_cast<const draw::BoxPicture&>(same))
          << box.id;
      EXPECT_EQ(box.button.has_value(), same.button.has_value()) << box.id;
      EXPECT_EQ(box.scroller.has_value(), same.scroller.has_value()) << box.id;
    }
  }
  EXPECT_EQ(counts.at(node("root")), pages + 1) << "the way is laid out anew each time";
  EXPECT_EQ(counts.at(node("shown_text")), 1) << "what lies off it, once";
  EXPECT_EQ(counts.at(node("other_root")), 1);
  EXPECT_EQ(counts.at(node("text7")), 2) << "at its own height, then at its row's";
}

// A window's layout takes again what an event did not change: nothing when nothing changed, the
// way to a node newly shown when one is; and a layout given up leaves the last pass to reuse.
TEST_F(LayoutCounts, ALiveLayoutLaysOutWhatChanged) {
  load(R"(nodes:
  - id: root
    look: {layout: column, fill: "#ffffff"}
    children:
      - {id: first, look: {text: "one two three"}}
      - id: card
        look: {layout: row}
        children:
          - {id: left, look: {text: "left side"}}
          - {id: right, shown: false, look: {text: "right side", fill: "#eeeeee"}}
      - {id: last, look: {text: "the end"}}
)");
  const draw::ButtonTest buttons = front::buttons_of(engine);
  draw::LiveFrames frames;
  auto live = [&](draw::LayoutCounts& counts, const std::function<bool()>& give_up) {
    return draw::lay_out_live(engine.scene(), buttons, looks, viewport, measure, {}, {}, frames,
                              give_up, &counts);
  };
  auto whole = [&] {
    return draw::lay_out(engine.scene(), buttons, looks, viewport, measure, {}, {});
  };
  auto same = [](const draw::Screen& a, const draw::Screen& b) {
    if (a.boxes.size() != b.boxes.size()) return false;
    for (std::size_t i = 0; i < a.boxes.size(); ++i) {
      if (!(static_cast<const draw::BoxPicture&>(a.boxes[i]) ==
            static_cast<const draw::BoxPicture&>(b.boxes[i])))
        return false;
    }
    return true;
  };
  const auto never = [] { return false; };
  draw::LayoutCounts first;
  EXPECT_TRUE(same(live(first, never), whole()));
  EXPECT_EQ(first.size(), 5u) << "the nodes shown";

  draw::LayoutCounts again;
  EXPECT_TRUE(same(live(again, never), whole()));
  EXPECT_TRUE(again.empty()) << "nothing changed";

  engine.scene().set_shown(node("right"), true);
  draw::LayoutCounts shown;
  EXPECT_TRUE(same(live(shown, never), whole()));
  EXPECT_EQ(shown,
            (draw::LayoutCounts{
                {node("root"), 1}, {node("card"), 1}, {node("right"), 1}, {node("left"), 1}}))
      << "the way to it, the node, and its neighbour in the row, now narrower";

  engine.scene().set_shown(node("right"), false);
  draw::LayoutCounts given_up;
  EXPECT_THROW(live(given_up, [] { return true; }), draw::LayoutGivenUp);
  EXPECT_TRUE(given_up.empty());
  engine.scene().set_shown(node("right"), true);
  draw::LayoutCounts after;
  EXPECT_TRUE(same(live(after, never), whole()));
  EXPECT_TRUE(after.empty()) << "the pass before the one given up is taken again whole";

  // A text a controller sets, and its clearing, are changes too.
  engine.scene().set_text(node("last"), "a new end that is longer");
  draw::LayoutCounts text_set;
  EXPECT_TRUE(same(live(text_set, never), whole()));
  EXPECT_EQ(text_set, (draw::LayoutCounts{{node("root"), 1}, {node("last"), 1}}));
  engine.scene().clear_text(node("last"));
  draw::LayoutCounts text_cleared;
  EXPECT_TRUE(same(live(text_cleared, never), whole()));
  EXPECT_EQ(text_cleared, (draw::LayoutCounts{{node("root"), 1}, {node("last"), 1}}));
}

}  // namespace
