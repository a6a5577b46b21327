/*
 * Builds the messages that the engine logs for a Failure.
 */
#include "scene/failure.hpp"

namespace scene {

Failure Failure::null_reference(std::string_view what, bool gone) {
  std::string name = what.empty() ? std::string("an unnamed reference") : std::string(what);
  return Failure(Kind::null_reference, "null reference: " + name +
                                           (gone ? " refers to a destroyed object" : " is unset"));
}

Failure Failure::ad_bridge(std::string_view operation) {
  return Failure(Kind::ad_bridge, "ad bridge failure in " + std::string(operation));
}

}  // namespace scene
