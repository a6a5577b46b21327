/*
 * Keeps one text per node handle and raises the revision only when a set or clear really alters
 * something.
 */
#include "scene/node_texts.hpp"

#include <iterator>

namespace scene {

void NodeTexts::set(NodeHandle node, std::string text) {
  // `text` is copied here, not moved, so it is still whole for the comparison and the move below.
  auto [it, added] = by_node_.try_emplace(key(node), node, text);
  if (!added) {
    if (it->second.second == text) return;
    it->second.second = std::move(text);
  }
  ++revision_;
}

void NodeTexts::clear(NodeHandle node) {
  if (by_node_.erase(key(node)) > 0) ++revision_;
}

const std::string* NodeTexts::find(NodeHandle node) const {
  auto it = by_node_.find(key(node));
  return it == by_node_.end() ? nullptr : &it->second.second;
}

void NodeTexts::forget_dead(const Scene& scene) {
  std::erase_if(by_node_, [&](const auto& entry) { return !scene.alive(entry.second.first); });
}

}  // namespace scene
