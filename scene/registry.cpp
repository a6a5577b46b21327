/*
 * Keeps one table of class descriptions for the whole program and looks things up in it by name.
 * Registry::add fills the table, and find and all hand out plain pointers to entries that the
 * table goes on owning. From an entry, a caller looks up fields, texts and handlers, or creates an
 * instance.
 */
#include "scene/registry.hpp"

#include <algorithm>
#include <cassert>
#include <map>

namespace scene {
namespace {

// A function-local table, so that registrations from any translation unit's start-up find it
// constructed.
std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>& classes() {
  static std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> table;
  return table;
}

template <class Info>
const Info* find_named(const std::vector<Info>& list, std::string_view name) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Info& i) { return i.name == name; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

const FieldInfo* ClassInfo::field(std::string_view wanted) const {
  return find_named(fields, wanted);
}

const TextInfo* ClassInfo::text(std::string_view wanted) const { return find_named(texts, wanted); }

const HandlerInfo* ClassInfo::handler(std::string_view wanted) const {
  return find_named(handlers, wanted);
}

std::shared_ptr<Controller> ClassInfo::create() const {
  std::shared_ptr<Controller> controller = make();
  // The name is a view into this ClassInfo's string, so the description must outlive its
  // controllers.
  for (const FieldInfo& f : fields) f.ref(*controller).set_name(f.qualified_name);
  return controller;
}

void Registry::add(std::unique_ptr<ClassInfo> info) {
  std::string name = info->name;
  // The key is a copy, as the description keeps its own name. A duplicate name leaves the first
  // entry in place.
  [[maybe_unused]] bool added = classes().emplace(std::move(name), std::move(info)).second;
  assert(added && "a controller class is registered twice");
}

const ClassInfo* Registry::find(std::string_view name) {
  auto it = classes().find(name);
  return it == classes().end() ? nullptr : it->second.get();
}

std::vector<const ClassInfo*> Registry::all() {
  std::vector<const ClassInfo*> list;
  for (const auto& [name, info] : classes()) list.push_back(info.get());
  return list;
}

}  // namespace scene
