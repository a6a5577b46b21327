// Texts that controllers set on nodes at run time (a week count, a date). A set text takes the
// place of the text the node's look gives, and is laid out, drawn and checked as that one is;
// clearing it brings the look's text back. Texts of destroyed nodes are dropped.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "scene/scene.hpp"

namespace scene {

class NodeTexts {
 public:
  void set(NodeHandle node, std::string text);
  void clear(NodeHandle node);
  // The text set on a live node, or nullptr.
  const std::string* find(NodeHandle node) const;
  // Drops the texts of nodes that no longer exist in `scene`.
  void forget_dead(const Scene& scene);
  // Grows by one at every change, so a front end can tell that a screen needs laying out again.
  std::uint64_t revision() const { return revision_; }

 private:
  static std::uint64_t key(NodeHandle node) {
    return (std::uint64_t{node.generation} << 32) | node.index;
  }

  std::unordered_map<std::uint64_t, std::pair<NodeHandle, std::string>> by_node_;
  std::uint64_t revision_ = 0;
};

}  // namespace scene
