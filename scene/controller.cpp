/*
 * Reads the name through class_, which Engine::add_controller sets after construction.
 */
#include "scene/controller.hpp"

#include "scene/registry.hpp"

namespace scene {

std::string_view Controller::class_name() const { return class_->name; }

}  // namespace scene
