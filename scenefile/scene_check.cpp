#include "scenefile/scene_check.hpp"

#include <algorithm>

#include "console/printable.hpp"

namespace scenefile {
namespace {

bool binds(const ControllerDesc& c, const scene::FieldInfo& field) {
  return std::any_of(c.references.begin(), c.references.end(),
                     [&](const ReferenceDesc& ref) { return ref.field == &field; });
}

bool registers(const ControllerDesc& c, const std::string& slot) {
  const auto& slots = c.cls->registers_slots;
  return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

std::string named(const ControllerDesc& c) { return c.cls->name + " '" + c.id + "'"; }

}  // namespace

std::vector<Warning> scene_warnings(const SceneDesc& desc) {
  std::vector<Warning> warnings;
  const auto& all = desc.controllers;
  for (auto c = all.begin(); c != all.end(); ++c) {
    for (const scene::FieldInfo& field : c->cls->fields) {
      if (field.binding != scene::Binding::expected || binds(*c, field)) continue;
      warnings.push_back(
          {c->mark, named(*c) + " leaves expected reference " + field.name + " unset"});
    }
    for (const std::string& slot : c->cls->reads_slots) {
      auto registers_slot = [&](const ControllerDesc& other) { return registers(other, slot); };
      if (std::any_of(all.begin(), c, registers_slot)) continue;
      auto later = std::find_if(c + 1, all.end(), registers_slot);
      std::string by = later == all.end() ? "no controller of the scene"
                                          : "only " + named(*later) + ", declared later,";
      warnings.push_back({c->mark, named(*c) + " reads " + slot + ", which " + by + " registers"});
    }
  }
  return warnings;
}

std::string format_warning(const SceneDesc& desc, const Warning& warning) {
  return console::printable(desc.file + ":" + std::to_string(warning.mark.line) + ":" +
                            std::to_string(warning.mark.column) + ": warning: " + warning.message);
}

}  // namespace scenefile
