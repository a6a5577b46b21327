/*
 * Brings a SceneDesc to life in two phases. resolve() takes the engine as const and checks the
 * names against the file's own entries and the live engine; build() then creates and binds,
 * dereferencing its lookups without a test because resolve() has proved them. So build() needs the
 * same desc, with nothing added to or removed from the engine in between.
 */
#include "scenefile/scene_load.hpp"

#include <string_view>
#include <unordered_map>

#include "scene/id_index.hpp"
#include "scenefile/scene_file.hpp"

namespace scenefile {
namespace {

// How many nodes ahead the id tables are prefetched: enough to hide a miss to memory behind the
// work on the nodes in between.
constexpr std::size_t prefetch_distance = 16;

class Resolver {
 public:
  Resolver(const SceneDesc& desc, const scene::Engine& engine) : desc_(desc), engine_(engine) {}

 private:
  // Lets nodes_ work with indices by turning an index back into its id. The deduced return type
  // must be known before run() uses it, so this has to stand above run().
  auto id_of() const {
    return [this](std::uint32_t i) -> std::string_view { return desc_.nodes[i].id; };
  }

 public:
  void run() {
    nodes_.reserve(desc_.nodes.size());
    controllers_.reserve(desc_.controllers.size());
    for (std::uint32_t i = 0; i < desc_.nodes.size(); ++i) {
      // With 20 nodes, rounds 0 to 3 prefetch nodes 16 to 19; the test keeps later rounds inside
      // the vector.
      if (i + prefetch_distance < desc_.nodes.size()) {
        nodes_.prefetch(desc_.nodes[i + prefetch_distance].id);
      }
      const NodeDesc& node = desc_.nodes[i];
      if (!nodes_.try_add(node.id, i, id_of())) {
        fail(node.id_mark, "duplicate node id '" + node.id + "'");
      }
      if (engine_.scene().find(node.id)) {
        fail(node.id_mark, "node id '" + node.id + "' is taken by a node of the live scene");
      }
    }
    for (const ControllerDesc& c : desc_.controllers) {
      // emplace keeps the first entry and reports false for the second, whose mark the error
      // carries.
      if (!controllers_.emplace(c.id, c.cls).second) {
        fail(c.id_mark, "duplicate controller id '" + c.id + "'");
      }
      if (engine_.find_controller(c.id)) {
        fail(c.id_mark, "controller id '" + c.id + "' is taken by a live controller");
      }
    }
    // Starts only once both tables are full, since a click or reference may name an entry that
    // comes later in the file.
    for (const NodeDesc& node : desc_.nodes) {
      if (node.on_click) resolve_click(*node.on_click);
    }
    for (const ControllerDesc& c : desc_.controllers) {
      if (!known_node(c.node))
        fail(c.node_mark, "controller '" + c.id + "': no node '" + c.node + "'");
      for (const ReferenceDesc& ref : c.references) {
        if (!known_node(ref.node))
          fail(ref.mark, ref.field->qualified_name + ": no node '" + ref.node + "'");
      }
    }
  }

 private:
  [[noreturn]] void fail(Mark mark, const std::string& message) const {
    throw SceneError(desc_.file, mark, message);
  }

  bool known_node(std::string_view id) const {
    return nodes_.find(id, id_of()) || engine_.scene().find(id);
  }

  // A controller of the file does not exist yet, so its class comes from the description; a live
  // one is asked itself. run() has refused ids found in both, so the order of the two lookups does
  // not change the answer.
  void resolve_click(const ClickDesc& click) const {
    const scene::ClassInfo* cls = nullptr;
    if (auto it = controllers_.find(click.controller); it != controllers_.end()) {
      cls = it->second;
    } else if (const scene::Controller* live = engine_.find_controller(click.controller)) {
      cls = &live->class_info();
    } else {
      fail(click.mark, "on_click: no controller '" + click.controller + "'");
    }
    if (!cls->handler(click.handler)) {
      fail(click.mark, "on_click: class " + cls->name + " has no handler '" + click.handler + "'");
    }
  }

  const SceneDesc& desc_;
  const scene::Engine& engine_;
  // The file's nodes by id.
  scene::IdIndex nodes_;
  // The ids lie in desc_, which outlives the resolver.
  std::unordered_map<std::string_view, const scene::ClassInfo*> controllers_;
};

}  // namespace

void resolve(const SceneDesc& desc, const scene::Engine& engine) { Resolver(desc, engine).run(); }

void build(const SceneDesc& desc, scene::Engine& engine) {
  scene::Scene& scene = engine.scene();
  std::vector<scene::NodeHandle> nodes;
  nodes.reserve(desc.nodes.size());
  scene.reserve(desc.nodes.size());
  for (std::size_t i = 0; i < desc.nodes.size(); ++i) {
    if (i + prefetch_distance < desc.nodes.size()) {
      scene.prefetch_id(desc.nodes[i + prefetch_distance].id);
    }
    const NodeDesc& node = desc.nodes[i];
    std::optional<scene::NodeHandle> parent;
    // nodes[i] is the handle of desc.nodes[i]; a parent's index is below i, so its handle is
    // already there.
    if (node.parent) parent = nodes[*node.parent];
    nodes.push_back(scene.create(node.id, node.shown, node.tag, parent));
  }
  std::vector<scene::Controller*> controllers;
  controllers.reserve(desc.controllers.size());
  for (const ControllerDesc& c : desc.controllers) {
    // The pointers are used after further controllers are added, so the engine must keep each
    // controller where it is.
    controllers.push_back(&engine.add_controller(*c.cls, c.id, *scene.find(c.node)));
  }
  for (std::size_t i = 0; i < desc.controllers.size(); ++i) {
    for (const ReferenceDesc& ref : desc.controllers[i].references) {
      ref.field->ref(*controllers[i]).bind(scene, *scene.find(ref.node));
    }
    for (const TextDesc& text : desc.controllers[i].texts) {
      text.field->text(*controllers[i]) = text.value;
    }
  }
  for (std::size_t i = 0; i < desc.nodes.size(); ++i) {
    if (!desc.nodes[i].on_click) continue;
    const ClickDesc& click = *desc.nodes[i].on_click;
    // Looked up in the engine rather than in `controllers`, because the target may have been live
    // before this file.
    scene::Controller& target = *engine.find_controller(click.controller);
    engine.bind_click(nodes[i], target, *target.class_info().handler(click.handler));
  }
}

SceneDesc load_scene(const std::string& path, scene::Engine& engine) {
  SceneDesc desc = read_scene_file(path);
  resolve(desc, engine);
  build(desc, engine);
  return desc;
}

}  // namespace scenefile
