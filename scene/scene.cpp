/*
 * Keeps the node tree in a table of slots, with indexes by id and by tag beside it. Creating a
 * node takes a free slot, links it under its parent and, if it is tagged, counts it in every
 * ancestor; destroying one undoes this from the parent up and then frees the subtree. Those counts
 * tell set_shown whether a change can touch the tag index at all, and propagate carries it down to
 * the tagged nodes. Set texts lie in a table of their own, and state and restore copy and put back
 * what can be changed.
 */
#include "scene/scene.hpp"

#include <cassert>

namespace scene {

void Scene::reserve(std::size_t count) {
  slots_.reserve(slots_.size() + count);
  by_id_.reserve(by_id_.size() + count);
}

NodeHandle Scene::create(std::string id, bool shown, std::string_view tag,
                         std::optional<NodeHandle> parent) {
  assert(!find(id));
  assert(!parent || alive(*parent));
  std::uint32_t index;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  // A new slot is fresh, and a freed one was reset when its node was destroyed.
  Slot& slot = slots_[index];
  slot.alive = true;
  Node& node = slot.node;
  node.id = std::move(id);
  node.own_shown = shown;
  // Slots are reused, so an index says nothing about age. This number only grows, and it sorts the
  // nodes of a tag by creation.
  node.order = next_order_++;
  node.parent = parent ? parent->index : none;
  link_last(index);
  by_id_.add(node.id, index);

  if (!tag.empty()) {
    // A tag's number is the place of its set in shown_by_tag_: the first tag gets 0, the next new
    // one 1. Both grow together, and neither shrinks when nodes go.
    auto [it, added] = tag_ids_.try_emplace(std::string(tag), shown_by_tag_.size());
    if (added) shown_by_tag_.emplace_back();
    node.tag = it->second;
    add_tagged_below(index, 1);
    // Ancestors that had no tagged node below them may hold a stale shown state: redo the path
    // from the root down.
    std::vector<std::uint32_t> path;
    for (std::uint32_t i = index; i != none; i = slots_[i].node.parent) path.push_back(i);
    for (auto i = path.rbegin(); i != path.rend(); ++i) {
      Node& n = slots_[*i].node;
      n.effective_shown = n.own_shown && parent_effective(n);
    }
    if (node.effective_shown) shown_by_tag_[node.tag].emplace(node.order, index);
  }
  return handle(index);
}

void Scene::destroy(NodeHandle node) {
  assert(alive(node));
  const Node& n = at(node);
  // The cast comes before the minus, since negating the unsigned count would wrap. The ancestors
  // lose the whole subtree's count at once: a parent with 3 tagged nodes below it that loses a
  // child with 2 keeps 1.
  if (n.parent != none) add_tagged_below(n.parent, -static_cast<std::int64_t>(n.tagged_below));
  unlink(node.index);
  release_subtree(node.index);
}

void Scene::keep_across_scenes(NodeHandle node) { at(node).kept = true; }

void Scene::clear_for_scene_change() {
  // Nodes on the way from a root to a kept node survive so that the kept node stays where it is.
  std::vector<bool> leads_to_kept(slots_.size(), false);
  // Marks every ancestor of a kept node. The walk up may stop at a marked node, because everything
  // above it was marked when it was.
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].alive || !slots_[i].node.kept) continue;
    for (std::uint32_t up = slots_[i].node.parent; up != none && !leads_to_kept[up];
         up = slots_[up].node.parent) {
      leads_to_kept[up] = true;
    }
  }
  std::vector<std::uint32_t> pending = listed(roots_);
  // With a kept node K under A, and A and B under root R, R and A stay and B is destroyed. A kept
  // node's subtree is not entered, so it stays whole. The children are copied to a list first
  // because destroy relinks the siblings.
  while (!pending.empty()) {
    std::uint32_t index = pending.back();
    pending.pop_back();
    const Node& n = slots_[index].node;
    if (n.kept) continue;
    if (!leads_to_kept[index]) {
      destroy(handle(index));
      continue;
    }
    const std::vector<std::uint32_t> children = listed(n.children);
    pending.insert(pending.end(), children.begin(), children.end());
  }
}

bool Scene::alive(NodeHandle node) const {
  return node.index < slots_.size() && slots_[node.index].alive &&
         slots_[node.index].generation == node.generation;
}

std::optional<NodeHandle> Scene::find(std::string_view id) const {
  std::optional<std::uint32_t> index = by_id_.find(id, id_of());
  if (!index) return std::nullopt;
  return handle(*index);
}

std::optional<NodeHandle> Scene::find_shown_with_tag(std::string_view tag) const {
  auto it = tag_ids_.find(tag);
  if (it == tag_ids_.end()) return std::nullopt;
  const ShownSet& shown = shown_by_tag_[it->second];
  if (shown.empty()) return std::nullopt;
  // The set is sorted by creation number, so its first entry is the oldest shown node.
  return handle(shown.begin()->second);
}

const std::string& Scene::id(NodeHandle node) const { return at(node).id; }

bool Scene::shown(NodeHandle node) const { return at(node).own_shown; }

bool Scene::shown_in_hierarchy(NodeHandle node) const {
  // Walks up instead of reading effective_shown, which may be stale when no tagged node lies
  // below.
  for (std::uint32_t i = node.index; i != none; i = slots_[i].node.parent) {
    if (!slots_[i].node.own_shown) return false;
  }
  return true;
}

void Scene::set_shown(NodeHandle node, bool shown) {
  Node& n = at(node);
  if (n.own_shown == shown) return;
  n.own_shown = shown;
  // Leaves effective_shown stale on purpose; create recomputes it along the path once a tagged
  // node arrives below.
  if (n.tagged_below == 0) return;
  // Under a hidden parent this is false either way, so nothing is propagated. The parent's state
  // can be relied on here, as its count includes this node's and so is above zero.
  bool effective = shown && parent_effective(n);
  if (effective != n.effective_shown) propagate(node.index, effective);
}

Scene::Siblings Scene::roots() const { return {this, roots_.first}; }

Scene::Siblings Scene::children(NodeHandle node) const { return {this, at(node).children.first}; }

std::optional<NodeHandle> Scene::parent(NodeHandle node) const {
  const std::uint32_t up = at(node).parent;
  if (up == none) return std::nullopt;
  return handle(up);
}

void Scene::visit(const std::function<void(NodeHandle)>& visitor) const {
  // Last siblings pushed first, so that the first is visited first.
  std::vector<std::uint32_t> pending;
  for (std::uint32_t i = roots_.last; i != none; i = slots_[i].node.previous_sibling) {
    pending.push_back(i);
  }
  while (!pending.empty()) {
    std::uint32_t index = pending.back();
    pending.pop_back();
    visitor(handle(index));
    // Children are read after the visitor returns, so the ones it adds under this node are visited
    // too.
    for (std::uint32_t i = slots_[index].node.children.last; i != none;
         i = slots_[i].node.previous_sibling) {
      pending.push_back(i);
    }
  }
}

Scene::Node& Scene::at(NodeHandle node) {
  assert(alive(node));
  return slots_[node.index].node;
}

const Scene::Node& Scene::at(NodeHandle node) const {
  assert(alive(node));
  return slots_[node.index].node;
}

bool Scene::parent_effective(const Node& node) const {
  return node.parent == none || slots_[node.parent].node.effective_shown;
}

// Sets the new state on the node and on those below that change with it, using a list instead of
// recursion, so a deep tree cannot exhaust the call stack.
void Scene::propagate(std::uint32_t index, bool effective) {
  std::vector<std::pair<std::uint32_t, bool>> pending{{index, effective}};
  while (!pending.empty()) {
    auto [i, shown] = pending.back();
    pending.pop_back();
    Node& n = slots_[i].node;
    n.effective_shown = shown;
    if (n.tag != none) {
      if (shown) {
        shown_by_tag_[n.tag].emplace(n.order, i);
      } else {
        shown_by_tag_[n.tag].erase({n.order, i});
      }
    }
    for (std::uint32_t child : n.tagged_children) {
      const Node& c = slots_[child].node;
      bool child_shown = shown && c.own_shown;
      // A child hidden by its own state stays hidden when its parent is shown, so its branch is
      // skipped.
      if (child_shown != c.effective_shown) pending.emplace_back(child, child_shown);
    }
  }
}

void Scene::add_tagged_below(std::uint32_t index, std::int64_t delta) {
  for (std::uint32_t i = index; i != none; i = slots_[i].node.parent) {
    Node& n = slots_[i].node;
    bool had = n.tagged_below > 0;
    n.tagged_below = static_cast<std::uint32_t>(n.tagged_below + delta);
    bool has = n.tagged_below > 0;
    // The parent's tagged_children changes only when the count passes between zero and more. From
    // 1 to 2 the node is listed already, but the ancestors above still need their counts changed,
    // so the walk goes on.
    if (had == has || n.parent == none) continue;
    auto& siblings = slots_[n.parent].node.tagged_children;
    if (has) {
      siblings.push_back(i);
    } else {
      std::erase(siblings, i);
    }
  }
}

Scene::Children& Scene::children_of(std::uint32_t parent) {
  return parent == none ? roots_ : slots_[parent].node.children;
}

std::vector<std::uint32_t> Scene::listed(const Children& children) const {
  std::vector<std::uint32_t> out;
  for (std::uint32_t i = children.first; i != none; i = slots_[i].node.next_sibling) {
    out.push_back(i);
  }
  return out;
}

void Scene::link_last(std::uint32_t index) {
  Node& n = slots_[index].node;
  // Relies on n.parent being set already; without a parent the node joins the roots.
  Children& siblings = children_of(n.parent);
  n.previous_sibling = siblings.last;
  (siblings.last == none ? siblings.first : slots_[siblings.last].node.next_sibling) = index;
  siblings.last = index;
}

void Scene::unlink(std::uint32_t index) {
  Node& n = slots_[index].node;
  Children& siblings = children_of(n.parent);
  (n.previous_sibling == none ? siblings.first : slots_[n.previous_sibling].node.next_sibling) =
      n.next_sibling;
  (n.next_sibling == none ? siblings.last : slots_[n.next_sibling].node.previous_sibling) =
      n.previous_sibling;
  n.previous_sibling = n.next_sibling = none;
  // destroy counts down from the parent, so this node may still be listed there. Left in, it would
  // lead propagate to a freed slot.
  if (n.parent != none) std::erase(slots_[n.parent].node.tagged_children, index);
}

void Scene::set_text(NodeHandle node, std::string text) {
  assert(alive(node));
  // The text is passed as a copy, so that it is still whole for the comparison and the move below.
  // Setting the same text again leaves the revision as it is.
  auto [it, added] = texts_.try_emplace(node, text);
  if (!added) {
    if (it->second == text) return;
    it->second = std::move(text);
  }
  ++text_revision_;
}

void Scene::clear_text(NodeHandle node) {
  if (texts_.erase(node) > 0) ++text_revision_;
}

const std::string* Scene::set_text_of(NodeHandle node) const {
  auto it = texts_.find(node);
  return it == texts_.end() ? nullptr : &it->second;
}

Scene::State Scene::state() const {
  State out;
  out.nodes.reserve(size());
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].alive)
      out.nodes.push_back({handle(i), slots_[i].node.own_shown, slots_[i].node.kept});
  }
  out.texts = texts_;
  return out;
}

void Scene::restore(const State& state) {
  for (const State::Own& own : state.nodes) {
    if (!alive(own.node)) continue;
    // Goes through set_shown so that the tag index follows. Nodes created since the state was
    // taken are not in it and keep their own states.
    set_shown(own.node, own.shown);
    at(own.node).kept = own.kept;
  }
  std::unordered_map<NodeHandle, std::string> texts;
  for (const auto& [node, text] : state.texts) {
    // Dead nodes are left out, as their handles would never resolve again. Texts set since on
    // other nodes vanish with the old table.
    if (alive(node)) texts.emplace(node, text);
  }
  // The revision only grows, so that whoever saw a text in between sees the change back.
  if (texts != texts_) {
    texts_ = std::move(texts);
    ++text_revision_;
  }
}

void Scene::release_subtree(std::uint32_t index) {
  std::vector<std::uint32_t> pending{index};
  while (!pending.empty()) {
    std::uint32_t i = pending.back();
    pending.pop_back();
    Slot& slot = slots_[i];
    Node& n = slot.node;
    for (std::uint32_t c = n.children.first; c != none; c = slots_[c].node.next_sibling) {
      pending.push_back(c);
    }
    // Does nothing for a tagged node that was not shown in the hierarchy, as it has no entry.
    if (n.tag != none) shown_by_tag_[n.tag].erase({n.order, i});
    if (!texts_.empty()) texts_.erase(handle(i));
    // The id index reads ids out of the slots, so the entry must go before the node is reset. The
    // text above likewise needs the handle with its old generation.
    by_id_.remove(n.id, id_of());
    n = Node{};
    slot.alive = false;
    // A handle with generation 0 fails the live test once the slot is at 1, even after a new node
    // takes the slot.
    ++slot.generation;
    free_.push_back(i);
  }
}

}  // namespace scene
