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

}  // namespace draw
