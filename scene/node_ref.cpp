/*
 * Tests the reference afresh on every call, and tells the failure whether a scene was bound at
 * all, which separates an unset reference from a dead node.
 */
#include "scene/node_ref.hpp"

#include "scene/failure.hpp"

namespace scene {

void NodeRef::set_shown(bool shown) const {
  if (!live()) throw Failure::null_reference(name_, scene_ != nullptr);
  scene_->set_shown(node_, shown);
}

NodeHandle NodeRef::require() const {
  if (!live()) throw Failure::null_reference(name_, scene_ != nullptr);
  return node_;
}

std::optional<NodeHandle> NodeRef::handle() const {
  if (!live()) return std::nullopt;
  return node_;
}

}  // namespace scene
