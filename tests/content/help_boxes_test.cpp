// The bundled guide marks its help boxes, so that no full-screen ad follows a page on which one
// was seen: every "Get help now" and every number to dial lies inside a marked box.
#include <gtest/gtest.h>

#include "content/guide_texts.hpp"

namespace {

bool in_help_box(const scenefile::NodeDesc& n) {
  for (const scenefile::NodeDesc* at = &n; at;
       at = at->parent ? &guide_texts::scene().nodes[*at->parent] : nullptr) {
    if (at->look && at->look->help_box) return true;
  }
  return false;
}

TEST(BundledGuide, EveryCallForHelpLiesInAMarkedHelpBox) {
  int titles = 0, calls = 0;
  for (const scenefile::NodeDesc& n : guide_texts::scene().nodes) {
    if (!n.look) continue;
    // The title of a help box; a button that leads to one says it too.
    const bool title = n.look->text == "Get help now" && !n.on_click;
    const bool call = n.look->link && n.look->link->starts_with("tel:");
    if (!title && !call) continue;
    titles += title;
    calls += call;
    EXPECT_TRUE(in_help_box(n)) << n.id;
  }
  EXPECT_GE(titles, 59);
  EXPECT_GE(calls, 3 * 59);
}

}  // namespace
