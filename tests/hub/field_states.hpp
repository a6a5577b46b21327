// A fixture for controllers bound with bind_all: reads and sets the shown state of each bound
// field's node, by field name, so a case can state a whole screen in one line.
#pragma once

#include <map>
#include <string>

#include "support/engine_fixture.hpp"

namespace hub_testing {

using States = std::map<std::string, bool>;

class FieldStateFixture : public testing_support::EngineFixture {
 protected:
  // A field left unset has no node and is absent.
  States states(const scene::Controller& c) const {
    States out;
    for (const auto& f : c.class_info().fields) {
      if (auto node = engine.scene().find(c.id() + "." + f.name)) {
        out[f.name] = engine.scene().shown(*node);
      }
    }
    return out;
  }
  // Sets the node of each field in `s`; a field left unset has none and is skipped.
  void set_states(const scene::Controller& c, const States& s) {
    for (const auto& [field, shown] : s) {
      if (auto node = engine.scene().find(c.id() + "." + field)) {
        engine.scene().set_shown(*node, shown);
      }
    }
  }
};

}  // namespace hub_testing
