/*
 * Compares each controller of a scene description with what its class declares and collects the
 * gaps as warnings, leaving the description unchanged. A first pass maps each slot to the indices
 * of the controllers whose class registers it; a second walks the controllers and consults that
 * map for the slots they read. Formatting is a separate step that needs the same description, for
 * its file name.
 */
#include "scenefile/scene_check.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "console/printable.hpp"

namespace scenefile {
namespace {

// Compares addresses, not names, so `field` must be the class's own entry passed by reference; a
// copy would never match.
bool binds(const ControllerDesc& c, const scene::FieldInfo& field) {
  return std::any_of(c.references.begin(), c.references.end(),
                     [&](const ReferenceDesc& ref) { return ref.field == &field; });
}

bool gives(const ControllerDesc& c, const scene::TextInfo& text) {
  return std::any_of(c.texts.begin(), c.texts.end(),
                     [&](const TextDesc& given) { return given.field == &text; });
}

std::string named(const ControllerDesc& c) { return c.cls->name + " '" + c.id + "'"; }

}  // namespace

std::vector<Warning> scene_warnings(const SceneDesc& desc) {
  std::vector<Warning> warnings;
  const auto& all = desc.controllers;
  // The controllers that register each slot, in file order, listed once: asking each reader's
  // predecessors would be quadratic.
  std::unordered_map<std::string_view, std::vector<std::size_t>> registrars;
  // Indices go in ascending, which front() and upper_bound below depend on.
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (const std::string& slot : all[i].cls->registers_slots) registrars[slot].push_back(i);
  }
  for (auto c = all.begin(); c != all.end(); ++c) {
    for (const scene::FieldInfo& field : c->cls->fields) {
      if (field.binding != scene::Binding::expected || binds(*c, field)) continue;
      warnings.push_back(
          {c->mark, named(*c) + " leaves expected reference " + field.name + " unset"});
    }
    for (const scene::TextInfo& text : c->cls->texts) {
      if (text.binding != scene::Binding::expected || gives(*c, text)) continue;
      warnings.push_back({c->mark, named(*c) + " leaves expected text " + text.name +
                                       " unset: a reader would see nothing in its place"});
    }
    for (const std::string& slot : c->cls->reads_slots) {
      const std::size_t at = static_cast<std::size_t>(c - all.begin());
      auto listed = registrars.find(slot);
      const std::vector<std::size_t> none;
      const std::vector<std::size_t>& by_slot = listed == registrars.end() ? none : listed->second;
      // The smallest index alone tells whether an earlier controller registers the slot. The test
      // is strict, so a controller's own registration does not count: with registrars 2 and 5, a
      // reader at 4 passes and one at 2 is warned about.
      if (!by_slot.empty() && by_slot.front() < at) continue;
      // Finds the nearest registrar after the reader: for 2 and 5 and a reader at 2, it gives 5.
      auto later = std::upper_bound(by_slot.begin(), by_slot.end(), at);
      std::string by = later == by_slot.end() ? "no controller of the scene"
                                              : "only " + named(all[*later]) + ", declared later,";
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
