#include "draw/looks.hpp"

namespace draw {
void Looks::set(scene::NodeHandle node, std::shared_ptr<const look::Look> look) {
  by_node_[node] = std::move(look);
}

const look::Look* Looks::find(scene::NodeHandle node) const {
  auto it = by_node_.find(node);
  return it == by_node_.end() ? nullptr : it->second.get();
}

void Looks::forget_dead(const scene::Scene& scene) {
  std::erase_if(by_node_, [&](const auto& entry) { return !scene.alive(entry.first); });
}

std::unordered_set<std::string_view> Looks::images() const {
  std::unordered_set<std::string_view> paths;
  for (const auto& [node, look] : by_node_) {
    if (look->image) paths.insert(*look->image);
  }
  return paths;
}

}  // namespace draw
