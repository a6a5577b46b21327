// Controller classes by name, as the scene binds them: how to create one, its node-reference
// and text fields (the words a reader sees among them), its public handlers, and the
// registration slots it reads and writes.
//
// Each class lists its bindings once, next to its own code:
//
//   void SideMenuPannel::describe(scene::ClassTable<SideMenuPannel>& t) {
//     t.field("PannelOne", &SideMenuPannel::PannelOne);
//     t.handler("Button_One", &SideMenuPannel::Button_One);
//     t.registers(SideMenuScript);
//   }
//   const scene::Registration<SideMenuPannel> registration{"SideMenuPannel"};
#pragma once

#include <algorithm>
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/controller.hpp"
#include "scene/node_ref.hpp"
#include "scene/slot.hpp"

namespace scene {

// Whether a scene is expected to bind a reference; `guide check` warns of an expected one left
// unset.
enum class Binding { expected, optional };

struct FieldInfo {
  std::string name;
  std::string qualified_name;  // "Class.field", as failures name it
  Binding binding;
  std::function<NodeRef&(Controller&)> ref;
  // The texts that a controller (in the scene's words, which it was given) may set on the field's
  // node: all of them, or enough to hold every word it can write there. Unset for a field it
  // writes no text on. `guide check` lays them out.
  std::function<std::vector<std::string>(const Controller&)> texts_set = {};
};

struct TextInfo {
  std::string name;
  std::function<std::string&(Controller&)> text;
  // Words that the controller writes onto nodes for a reader (scene/wording.hpp), rather than a
  // setting such as an ad unit's id; a wording may hold the places in `fills`, and no others.
  bool wording = false;
  std::vector<std::string> fills;
  Binding binding = Binding::optional;
};

struct HandlerInfo {
  std::string name;
  std::function<void(Controller&)> call;
};

struct ClassInfo {
  std::string name;
  std::function<std::shared_ptr<Controller>()> make;
  std::vector<FieldInfo> fields;
  std::vector<TextInfo> texts;
  std::vector<HandlerInfo> handlers;
  std::vector<std::string> reads_slots;
  std::vector<std::string> registers_slots;

  const FieldInfo* field(std::string_view wanted) const;
  const TextInfo* text(std::string_view wanted) const;
  const HandlerInfo* handler(std::string_view wanted) const;
  // A new instance with every field named and unset.
  std::shared_ptr<Controller> create() const;
};

class Registry {
 public:
  static void add(std::unique_ptr<ClassInfo> info);
  static const ClassInfo* find(std::string_view name);
  // Every class, by name.
  static std::vector<const ClassInfo*> all();
};

template <class T>
class ClassTable {
 public:
  explicit ClassTable(std::string_view name) : info_(std::make_unique<ClassInfo>()) {
    info_->name = std::string(name);
    info_->make = [] { return std::make_shared<T>(); };
  }

  void field(std::string name, NodeRef T::*member, Binding binding = Binding::expected) {
    field(
        std::move(name), [member](T& c) -> NodeRef& { return c.*member; }, binding);
  }
  void field(std::string name, std::function<NodeRef&(T&)> ref,
             Binding binding = Binding::expected) {
    std::string qualified = info_->name + "." + name;
    info_->fields.push_back({std::move(name), std::move(qualified), binding,
                             [ref](Controller& c) -> NodeRef& { return ref(cast(c)); }});
  }
  // Declares what the controller may write on the node of the field `name`, declared before.
  void sets_texts(std::string_view name, std::function<std::vector<std::string>(const T&)> texts) {
    auto f = std::find_if(info_->fields.begin(), info_->fields.end(),
                          [name](const FieldInfo& info) { return info.name == name; });
    assert(f != info_->fields.end() && "sets_texts names a field declared before it");
    f->texts_set = [texts](const Controller& c) { return texts(static_cast<const T&>(c)); };
  }
  void text(std::string name, std::string T::*member) {
    info_->texts.push_back({std::move(name),
                            [member](Controller& c) -> std::string& { return cast(c).*member; },
                            false,
                            {},
                            Binding::optional});
  }
  // A text a reader sees (TextInfo::wording), holding the places `fills` and no others.
  void wording(std::string name, std::string T::*member, std::vector<std::string> fills = {},
               Binding binding = Binding::expected) {
    wording(
        std::move(name), [member](T& c) -> std::string& { return c.*member; }, std::move(fills),
        binding);
  }
  void wording(std::string name, std::function<std::string&(T&)> text,
               std::vector<std::string> fills = {}, Binding binding = Binding::expected) {
    info_->texts.push_back({std::move(name),
                            [text](Controller& c) -> std::string& { return text(cast(c)); }, true,
                            std::move(fills), binding});
  }
  void handler(std::string name, void (T::*member)()) {
    info_->handlers.push_back({std::move(name), [member](Controller& c) { (cast(c).*member)(); }});
  }
  void handler(std::string name, std::function<void(T&)> call) {
    info_->handlers.push_back({std::move(name), [call](Controller& c) { call(cast(c)); }});
  }
  template <class U>
  void reads(const Slot<U>& slot) {
    info_->reads_slots.emplace_back(slot.name());
  }
  template <class U>
  void registers(const Slot<U>& slot) {
    info_->registers_slots.emplace_back(slot.name());
  }

  std::unique_ptr<ClassInfo> release() { return std::move(info_); }

 private:
  static T& cast(Controller& c) { return static_cast<T&>(c); }

  std::unique_ptr<ClassInfo> info_;
};

// A namespace-scope object of this type registers T, described by T::describe, at start-up.
template <class T>
struct Registration {
  explicit Registration(std::string_view name) {
    ClassTable<T> table(name);
    T::describe(table);
    Registry::add(table.release());
  }
};

}  // namespace scene
