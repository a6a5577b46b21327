// The bundled guide marks its help boxes, so that no full-screen ad follows a page on which one
// was seen: every "Get help now" box is marked. (A number to call holds the ad by itself, in a
// help box or not.)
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

TEST(BundledGuide, EveryGetHelpNowLiesInAMarkedHelpBox) {
  int titles = 0;
  for (const scenefile::NodeDesc& n : guide_texts::scene().nodes) {
    // The title of a help box; a button that leads to one says it too.
    if (!n.look || n.look->text != "Get help now" || n.on_click) continue;
    ++titles;
    EXPECT_TRUE(in_help_box(n)) << n.id;
  }
  EXPECT_GE(titles, 59);
}

}  // namespace
