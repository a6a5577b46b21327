// The layout pass lays each node out once for each set of constraints it is given: a row, a grid
// or an overlay that lays a child out again at its extent reuses what lies below it, so that
// nesting costs no more than its nodes.
#include <gtest/gtest.h>

#include <algorithm>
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

class LayoutCounts : public testing_support::LayoutTest {};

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

}  // namespace
