// The node tree of the live scene: ids, own shown states, tags, parents and children, kept in a
// table of generational slots so that a handle to a destroyed node never resolves again.
//
// The tag lookup is served from an index of the tagged nodes that are shown in the hierarchy
// (the node and every node above it shown). Only nodes with a tagged node in their subtree keep
// that state up to date, so showing or hiding an ordinary panel costs O(1) and a lookup never
// walks the tree or the untagged content of a page. When several shown nodes carry a tag, the
// lookup yields the one created first, which is the first in scene-file order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scene/id_index.hpp"

namespace scene {

struct NodeHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend bool operator==(const NodeHandle&, const NodeHandle&) = default;
};

}  // namespace scene

// For tables keyed by node: the slot and its generation as one number.
template <>
struct std::hash<scene::NodeHandle> {
  std::size_t operator()(const scene::NodeHandle& node) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{node.generation} << 32) | node.index);
  }
};

namespace scene {

class Scene {
 public:
  // Creates a node under `parent` (or as a root). The id must be new in the live scene.
  NodeHandle create(std::string id, bool shown, std::string_view tag,
                    std::optional<NodeHandle> parent = std::nullopt);
  // Room for `count` more nodes, so that creating many at once does not regrow the tables.
  void reserve(std::size_t count);
  // Readies the place of an id about to be created or found, so that a run of creations over a
  // large scene overlaps its cache misses.
  void prefetch_id(std::string_view id) const { by_id_.prefetch(id); }
  // Removes the node and its subtree; their handles stop resolving.
  void destroy(NodeHandle node);
  // Marks a node so that it and its subtree outlive a scene change.
  void keep_across_scenes(NodeHandle node);
  // Destroys every node that is not kept; ancestors of a kept node stay, without their other
  // children.
  void clear_for_scene_change();

  bool alive(NodeHandle node) const;
  std::optional<NodeHandle> find(std::string_view id) const;
  std::optional<NodeHandle> find_shown_with_tag(std::string_view tag) const;

  // Node accessors; the handle must be alive.
  const std::string& id(NodeHandle node) const;
  bool shown(NodeHandle node) const;
  bool shown_in_hierarchy(NodeHandle node) const;
  void set_shown(NodeHandle node, bool shown);
  // The text a controller set on a node (a week count, a date) in place of its look's: laid
  // out, drawn and checked as that one is; a node's text goes with it when it is destroyed.
  void set_text(NodeHandle node, std::string text);
  void clear_text(NodeHandle node);
  // The text set on the node, or nullptr.
  const std::string* set_text_of(NodeHandle node) const;
  // Grows by one at every change of a set text.
  std::uint64_t text_revision() const { return text_revision_; }

  // All that handlers and hooks can change of the live nodes: each one's own shown state and
  // whether it is kept across scene changes, and the set texts.
  struct State {
    struct Own {
      NodeHandle node;
      bool shown;
      bool kept;
    };
    std::vector<Own> nodes;
    std::unordered_map<NodeHandle, std::string> texts;
  };
  State state() const;
  // Puts back the own states of the nodes still alive, and the set texts as they were.
  void restore(const State& state);

  class Siblings;

  // Visits live nodes parents before children, roots in creation order.
  void visit(const std::function<void(NodeHandle)>& visitor) const;
  // The live roots in creation order, and a live node's children in creation order: the order
  // in which a front end draws them, later over earlier.
  Siblings roots() const;
  Siblings children(NodeHandle node) const;
  // The parent of a live node; none for a root.
  std::optional<NodeHandle> parent(NodeHandle node) const;
  std::size_t size() const { return by_id_.size(); }

 private:
  static constexpr std::uint32_t none = UINT32_MAX;

  // A list of siblings in creation order, linked through the siblings themselves, so that adding
  // and removing a child allocates nothing.
  struct Children {
    std::uint32_t first = none;
    std::uint32_t last = none;
  };
  struct Node {
    std::string id;
    std::uint32_t tag = none;
    std::uint32_t parent = none;
    Children children;
    std::uint32_t previous_sibling = none;
    std::uint32_t next_sibling = none;
    // The children with a tagged node in their subtree: all that a change of shown state visits.
    std::vector<std::uint32_t> tagged_children;
    bool own_shown = true;
    // Shown in the hierarchy; kept exact only while tagged_below > 0.
    bool effective_shown = true;
    bool kept = false;
    // Tagged nodes in this node's subtree, itself included.
    std::uint32_t tagged_below = 0;
    std::uint64_t order = 0;
  };
  struct Slot {
    std::uint32_t generation = 0;
    bool alive = false;
    Node node;
  };
  using ShownSet = std::set<std::pair<std::uint64_t, std::uint32_t>>;

  Node& at(NodeHandle node);
  const Node& at(NodeHandle node) const;
  bool parent_effective(const Node& node) const;
  void propagate(std::uint32_t index, bool effective);
  void add_tagged_below(std::uint32_t index, std::int64_t delta);
  Children& children_of(std::uint32_t parent);
  std::vector<std::uint32_t> listed(const Children& children) const;
  void link_last(std::uint32_t index);
  void unlink(std::uint32_t index);
  void release_subtree(std::uint32_t index);
  NodeHandle handle(std::uint32_t index) const { return {index, slots_[index].generation}; }
  auto id_of() const {
    return [this](std::uint32_t index) -> std::string_view { return slots_[index].node.id; };
  }

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  Children roots_;
  // Keyed on the ids the live nodes hold.
  IdIndex by_id_;
  std::map<std::string, std::uint32_t, std::less<>> tag_ids_;
  std::vector<ShownSet> shown_by_tag_;
  std::uint64_t next_order_ = 0;
  std::unordered_map<NodeHandle, std::string> texts_;
  std::uint64_t text_revision_ = 0;
};

// A list of siblings walked where it lies, without a copy: valid while no node is created or
// destroyed.
class Scene::Siblings {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = NodeHandle;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = NodeHandle;

    iterator() = default;
    NodeHandle operator*() const { return scene_->handle(index_); }
    iterator& operator++() {
      index_ = scene_->slots_[index_].node.next_sibling;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.index_ == b.index_; }

   private:
    friend class Siblings;
    iterator(const Scene* scene, std::uint32_t index) : scene_(scene), index_(index) {}

    const Scene* scene_ = nullptr;
    std::uint32_t index_ = none;
  };

  iterator begin() const { return {scene_, first_}; }
  iterator end() const { return {scene_, none}; }
  bool empty() const { return first_ == none; }

 private:
  friend class Scene;
  Siblings(const Scene* scene, std::uint32_t first) : scene_(scene), first_(first) {}

  const Scene* scene_;
  std::uint32_t first_;
};

}  // namespace scene
