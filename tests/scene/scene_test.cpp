/*
 * Checks the node tree of a scene: lookup of shown nodes by tag, references that outlive their
 * node, survival of a scene change, and the order in which nodes are listed. The tag tests toggle,
 * add and destroy nodes in awkward orders, because the answer depends on the shown state of the
 * node and of its whole chain of ancestors. A node's own state is kept apart from that of its
 * ancestors, so showing a parent again brings back only the children that are not hidden
 * themselves. The steps::radio_show test runs over a group of such references.
 */
#include "scene/scene.hpp"

#include <gtest/gtest.h>

#include "scene/failure.hpp"
#include "scene/node_ref.hpp"
#include "steps/groups.hpp"

namespace {

using scene::NodeHandle;
using scene::NodeRef;
using scene::Scene;

// Copies the sibling range into a vector, so that a whole list can be compared in one expectation.
std::vector<NodeHandle> listed(Scene::Siblings siblings) {
  return {siblings.begin(), siblings.end()};
}

// Turns the lookup into a string, with "none" for no match, so a failed expectation names the node
// that was found.
std::string tagged_id(const Scene& s, std::string_view tag = "LevelPannels") {
  auto found = s.find_shown_with_tag(tag);
  return found ? s.id(*found) : "none";
}

TEST(TagLookup, SeesOnlyNodesShownWithEveryAncestor) {
  Scene s;
  NodeHandle panel = s.create("panel", false, "");
  NodeHandle page = s.create("page", true, "LevelPannels", panel);
  EXPECT_EQ(tagged_id(s), "none") << "hidden parent hides the page";
  s.set_shown(panel, true);
  EXPECT_EQ(tagged_id(s), "page");
  s.set_shown(page, false);
  EXPECT_EQ(tagged_id(s), "none");
  s.set_shown(page, true);
  s.set_shown(panel, false);
  EXPECT_EQ(tagged_id(s), "none");
  EXPECT_EQ(tagged_id(s, "Other"), "none");
}

// The page's own state stays true throughout; only the ancestors change. Hiding mid while root is
// already hidden must still be remembered once root is shown again.
TEST(TagLookup, HidingAGrandparentHidesTaggedGrandchildren) {
  Scene s;
  NodeHandle root = s.create("root", true, "");
  NodeHandle mid = s.create("mid", true, "", root);
  s.create("page", true, "LevelPannels", mid);
  s.set_shown(root, false);
  EXPECT_EQ(tagged_id(s), "none");
  s.set_shown(mid, false);
  s.set_shown(root, true);
  EXPECT_EQ(tagged_id(s), "none") << "mid is still hidden";
  s.set_shown(mid, true);
  EXPECT_EQ(tagged_id(s), "page");
}

// Root is toggled while no node below it has a tag. The page created afterwards must still take
// account of root being hidden at that moment.
TEST(TagLookup, TaggedNodeAddedUnderAncestorsToggledBeforeAnyTagExisted) {
  Scene s;
  NodeHandle root = s.create("root", true, "");
  NodeHandle mid = s.create("mid", true, "", root);
  s.set_shown(root, false);
  s.set_shown(root, true);
  s.set_shown(root, false);
  s.create("page", true, "LevelPannels", mid);
  EXPECT_EQ(tagged_id(s), "none");
  s.set_shown(root, true);
  EXPECT_EQ(tagged_id(s), "page");
}

// Branch a loses its only tagged node and then gets another, so toggles of root must reach that
// branch again.
TEST(TagLookup, FollowsBranchesThatLoseAndRegainTheirTaggedNodes) {
  Scene s;
  NodeHandle root = s.create("root", true, "");
  NodeHandle a = s.create("a", true, "", root);
  NodeHandle b = s.create("b", true, "", root);
  NodeHandle page_a = s.create("page_a", true, "LevelPannels", a);
  s.create("page_b", true, "LevelPannels", b);
  s.destroy(page_a);
  s.create("page_a2", true, "LevelPannels", a);
  s.set_shown(root, false);
  EXPECT_EQ(tagged_id(s), "none");
  s.set_shown(root, true);
  // Both pages are shown here. page_b wins because it was created before page_a2, although its
  // parent b was created after a.
  EXPECT_EQ(tagged_id(s), "page_b");
  s.set_shown(b, false);
  EXPECT_EQ(tagged_id(s), "page_a2") << "a regained a tagged node and is followed again";
  // Removes the branch with page_a2 for good; toggling root afterwards must cope with its absence
  // and still find page_b.
  s.destroy(a);
  s.set_shown(b, true);
  s.set_shown(root, false);
  s.set_shown(root, true);
  EXPECT_EQ(tagged_id(s), "page_b");
}

// Creation order decides, not the order of showing: "first" wins again as soon as it is shown once
// more.
TEST(TagLookup, SeveralShownYieldsTheFirstCreated) {
  Scene s;
  NodeHandle first = s.create("first", true, "LevelPannels");
  s.create("second", true, "LevelPannels");
  EXPECT_EQ(tagged_id(s), "first");
  s.set_shown(first, false);
  EXPECT_EQ(tagged_id(s), "second");
  s.set_shown(first, true);
  EXPECT_EQ(tagged_id(s), "first");
}

TEST(TagLookup, ForgetsDestroyedNodes) {
  Scene s;
  NodeHandle panel = s.create("panel", true, "");
  s.create("page", true, "LevelPannels", panel);
  s.create("later", true, "LevelPannels");
  // Destroying the parent destroys the page below it, so both the tag lookup and the lookup by id
  // must forget the page.
  s.destroy(panel);
  EXPECT_EQ(tagged_id(s), "later");
  EXPECT_FALSE(s.find("page"));
}

TEST(NodeRefTest, StaysDeadWhenItsSlotIsReused) {
  Scene s;
  NodeHandle old_node = s.create("old", true, "");
  NodeRef old_ref(s, old_node);
  s.destroy(old_node);
  // Created hidden, so that a show() wrongly passed on through the old reference would be visible
  // in the last check.
  NodeHandle new_node = s.create("new", false, "");
  // The rest of the test means something only if both handles share an index; then the index alone
  // cannot tell the old node from the new one.
  ASSERT_EQ(new_node.index, old_node.index) << "the slot is reused";
  NodeRef new_ref(s, new_node);
  EXPECT_FALSE(old_ref.live());
  EXPECT_TRUE(new_ref.live());
  // The name is what the failure message uses to say which reference was dead.
  old_ref.set_name("Test.old");
  try {
    old_ref.show();
    FAIL() << "showing through a dead reference must fail";
  } catch (const scene::Failure& f) {
    EXPECT_EQ(f.kind(), scene::Failure::Kind::null_reference);
    EXPECT_STREQ(f.what(), "null reference: Test.old refers to a destroyed object");
  }
  EXPECT_FALSE(s.shown(new_node)) << "the new node was not touched";
}

// hide() on an unset reference throws, while hide_if_live passes over it and still hides a node
// that is there.
TEST(NodeRefTest, UnsetFailsAndHideIfLiveSkips) {
  NodeRef unset;
  unset.set_name("Test.unset");
  EXPECT_FALSE(unset.live());
  EXPECT_THROW(unset.hide(), scene::Failure);
  EXPECT_NO_THROW(scene::hide_if_live(unset));
  Scene s;
  NodeRef page(s, s.create("page", true, ""));
  scene::hide_if_live(page);
  EXPECT_FALSE(s.shown(*page.handle()));
}

TEST(RadioShow, ShowsTheChosenInPlaceAndStopsAtAnUnsetMember) {
  Scene s;
  std::vector<NodeRef> group;
  // The nodes a to d start as 1101, the exact opposite of the expected 0010, so the call has to
  // change the state of all four.
  for (int i = 0; i < 4; ++i)
    group.emplace_back(s, s.create(std::string(1, char('a' + i)), i != 2, ""));
  steps::radio_show(group, 2);
  std::string states;
  for (const auto& r : group) states += s.shown(*r.handle()) ? '1' : '0';
  EXPECT_EQ(states, "0010");

  steps::radio_show(group, group.size());
  states.clear();
  for (const auto& r : group) states += s.shown(*r.handle()) ? '1' : '0';
  EXPECT_EQ(states, "0000") << "a choice past the end hides all";

  // Leaves the group at 1001 before the third member is unset.
  group[0].show();
  group[3].show();
  group[2] = NodeRef();
  EXPECT_THROW(steps::radio_show(group, 1), scene::Failure);
  states.clear();
  // Skips index 2, which has no node to ask. Member 0 was hidden and 1 shown before the throw at
  // 2; member 3 is still shown, though a completed call would have hidden it.
  for (std::size_t i : {0u, 1u, 3u}) states += s.shown(*group[i].handle()) ? '1' : '0';
  EXPECT_EQ(states, "011") << "members before the unset one are set, those after untouched";
}

// Root is not marked but survives as the ancestor of a marked node, while its other child goes.
// The surviving tagged child must still be found by its tag.
TEST(SceneChange, KeepsMarkedSubtreesAndTheirAncestorsOnly) {
  Scene s;
  NodeHandle root = s.create("root", true, "");
  NodeHandle kept = s.create("kept", true, "", root);
  NodeHandle kept_child = s.create("kept_child", true, "LevelPannels", kept);
  NodeHandle sibling = s.create("sibling", true, "", root);
  NodeHandle other = s.create("other", true, "LevelPannels");
  s.keep_across_scenes(kept);
  s.clear_for_scene_change();
  EXPECT_TRUE(s.alive(root));
  EXPECT_TRUE(s.alive(kept));
  EXPECT_TRUE(s.alive(kept_child));
  EXPECT_FALSE(s.alive(sibling));
  EXPECT_FALSE(s.alive(other));
  EXPECT_EQ(tagged_id(s), "kept_child");
  std::vector<std::string> order;
  s.visit([&](NodeHandle h) { order.push_back(s.id(h)); });
  EXPECT_EQ(order, (std::vector<std::string>{"root", "kept", "kept_child"}));
}

// A scene change unlinks last siblings first; what survives, and later destroys, keep the order.
TEST(SceneChange, SurvivorsKeepTheirOrderAmongManyRoots) {
  Scene s;
  std::vector<std::string> expected;
  for (int i = 0; i < 12; ++i) {
    std::string r = "r";
    r += std::to_string(i);
    NodeHandle root = s.create(r, true, "");
    NodeHandle a = s.create(r + "a", true, "", root);
    s.create(r + "b", true, "", root);
    NodeHandle c = s.create(r + "c", true, "", root);
    // Three patterns repeat over the roots: r0 is kept with its whole subtree; r1 survives only as
    // the parent of the marked a and c, losing b from between them; r2 is unmarked and goes
    // entirely.
    if (i % 3 == 0) s.keep_across_scenes(root);
    if (i % 3 == 1) {
      s.keep_across_scenes(a);
      s.keep_across_scenes(c);
    }
  }
  s.clear_for_scene_change();
  std::vector<std::string> order;
  s.visit([&](NodeHandle h) { order.push_back(s.id(h)); });
  EXPECT_EQ(order, (std::vector<std::string>{"r0", "r0a", "r0b", "r0c", "r1",  "r1a",  "r1c",
                                             "r3", "r3a", "r3b", "r3c", "r4",  "r4a",  "r4c",
                                             "r6", "r6a", "r6b", "r6c", "r7",  "r7a",  "r7c",
                                             "r9", "r9a", "r9b", "r9c", "r10", "r10a", "r10c"}));
  // Removes a middle child, then a root with its three children, from the lists the scene change
  // has already relinked: 28 nodes become 23.
  s.destroy(*s.find("r3b"));
  s.destroy(*s.find("r6"));
  order.clear();
  s.visit([&](NodeHandle h) { order.push_back(s.id(h)); });
  EXPECT_EQ(order,
            (std::vector<std::string>{"r0",  "r0a", "r0b", "r0c", "r1",  "r1a",  "r1c", "r3",
                                      "r3a", "r3c", "r4",  "r4a", "r4c", "r7",   "r7a", "r7c",
                                      "r9",  "r9a", "r9b", "r9c", "r10", "r10a", "r10c"}));
}

// A node's whole subtree comes before its next sibling, so b is visited last although it was
// created second.
TEST(SceneVisit, ParentsBeforeChildrenInCreationOrder) {
  Scene s;
  NodeHandle a = s.create("a", true, "");
  s.create("b", true, "");
  s.create("a1", true, "", a);
  NodeHandle a2 = s.create("a2", true, "", a);
  s.create("a21", true, "", a2);
  std::vector<std::string> order;
  s.visit([&](NodeHandle h) { order.push_back(s.id(h)); });
  EXPECT_EQ(order, (std::vector<std::string>{"a", "a1", "a2", "a21", "b"}));
}

TEST(SceneTree, RootsAndChildrenInCreationOrderWithoutDestroyedNodes) {
  Scene s;
  NodeHandle a = s.create("a", true, "");
  NodeHandle b = s.create("b", false, "");
  NodeHandle a1 = s.create("a1", true, "", a);
  NodeHandle a2 = s.create("a2", true, "", a);
  NodeHandle a3 = s.create("a3", true, "", a);
  // Taken from between two siblings, so a1 must now lead on to a3.
  s.destroy(a2);
  // Hidden nodes are listed too: b was created hidden and is still among the roots.
  EXPECT_EQ(listed(s.roots()), (std::vector<NodeHandle>{a, b}));
  EXPECT_EQ(listed(s.children(a)), (std::vector<NodeHandle>{a1, a3}));
  EXPECT_TRUE(s.children(b).empty());
}

}  // namespace
