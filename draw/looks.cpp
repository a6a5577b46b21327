/*
 * Holds each node's light and dark look in one table and picks between them at lookup, so a change
 * of theme touches no entry.
 */
#include "draw/looks.hpp"

namespace draw {
void Looks::set(scene::NodeHandle node, std::shared_ptr<const look::Look> look,
                std::shared_ptr<const look::Look> dark) {
  // Replaces both looks together: setting a node again without a dark look drops its earlier one.
  by_node_[node] = {std::move(look), std::move(dark)};
}

const look::Look* Looks::find(scene::NodeHandle node) const {
  auto it = by_node_.find(node);
  if (it == by_node_.end()) return nullptr;
  // Without a dark look, the dark theme falls through to the light one.
  if (theme_ == look::Theme::dark && it->second.dark) return it->second.dark.get();
  return it->second.light.get();
}

Looks::Themed Looks::find_both(scene::NodeHandle node) const {
  auto it = by_node_.find(node);
  if (it == by_node_.end()) return {};
  return {it->second.light.get(), it->second.dark.get()};
}

void Looks::forget_dead(const scene::Scene& scene) {
  std::erase_if(by_node_, [&](const auto& entry) { return !scene.alive(entry.first); });
}

std::unordered_set<std::string_view> Looks::images() const {
  std::unordered_set<std::string_view> paths;
  for (const auto& [node, pair] : by_node_) {
    for (const look::Look* look : {pair.light.get(), pair.dark.get()}) {
      if (look && look->image) paths.insert(*look->image);
    }
  }
  return paths;
}

}  // namespace draw
