/*
 * Turns a YAML scene file into a SceneDesc, stopping at the first problem with a SceneError that
 * carries the file and a position. read_scene_file loads the YAML and hands its single document to
 * Reader, which walks the nodes depth first and then the controllers, whatever their order in the
 * file. Each map first passes through Entries, so duplicate and unknown keys are refused before a
 * value is used. The results gather in the Reader's one description, which is moved out at the
 * end.
 */
#include "player/scene_file.hpp"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <utility>

namespace player {
namespace {

Mark mark_of(const YAML::Mark& m) {
  if (m.is_null()) return {};
  return {m.line + 1, m.column + 1};
}

// The entries of one YAML map, in file order.
class Entries {
 public:
  // The pointer leads into list_, so it holds only until the next add and while this Entries
  // lives. Keys must be scalars, which Reader::entries checks before adding them.
  const YAML::Node* find(std::string_view key) const {
    for (const auto& [k, v] : list_) {
      if (k.Scalar() == key) return &v;
    }
    return nullptr;
  }
  const std::vector<std::pair<YAML::Node, YAML::Node>>& list() const { return list_; }
  void add(YAML::Node key, YAML::Node value) {
    list_.emplace_back(std::move(key), std::move(value));
  }

 private:
  std::vector<std::pair<YAML::Node, YAML::Node>> list_;
};

class Reader {
 public:
  explicit Reader(std::string file) { desc_.file = std::move(file); }

  // Callable only on an rvalue, because it moves desc_ out and leaves the Reader spent. A null
  // root is an empty scene: the description then holds just the file name.
  SceneDesc read(const YAML::Node& root) && {
    if (root.IsNull()) return std::move(desc_);
    if (!root.IsMap()) fail(root, "a scene file is a map with the keys nodes and controllers");
    Entries top = entries(root, "the scene file", {"nodes", "controllers"});
    if (const YAML::Node* nodes = top.find("nodes")) read_nodes(*nodes, "nodes", std::nullopt);
    if (const YAML::Node* controllers = top.find("controllers")) read_controllers(*controllers);
    return std::move(desc_);
  }

  // Public so that read_scene_file can report a second document through it.
  [[noreturn]] void fail(const YAML::Node& at, const std::string& message) const {
    throw SceneError(desc_.file, mark_of(at.Mark()), message);
  }

 private:
  Entries entries(const YAML::Node& map, std::string_view what,
                  std::initializer_list<std::string_view> keys) const {
    // The other overload refuses duplicates and keys that are not scalars first, so key.Scalar()
    // below is the key's real text.
    Entries e = entries(map, what);
    for (const auto& [key, value] : e.list()) {
      if (std::find(keys.begin(), keys.end(), key.Scalar()) != keys.end()) continue;
      std::string known;
      for (std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
      fail(key,
           "unknown key '" + key.Scalar() + "' in " + std::string(what) + " (keys: " + known + ")");
    }
    return e;
  }

  // Any keys, each at most once.
  Entries entries(const YAML::Node& map, std::string_view what) const {
    if (!map.IsMap()) fail(map, std::string(what) + " must be a map");
    Entries e;
    for (const auto& entry : map) {
      if (!entry.first.IsScalar()) fail(entry.first, "a key must be a plain name");
      // Checked before adding, so find never has two matches to choose between.
      if (e.find(entry.first.Scalar()))
        fail(entry.first, "duplicate key '" + entry.first.Scalar() + "'");
      e.add(entry.first, entry.second);
    }
    return e;
  }

  // The value of a single-valued key; absent or ~ gives nothing.
  std::optional<std::string> scalar(const Entries& e, std::string_view key) const {
    const YAML::Node* value = e.find(key);
    if (!value || value->IsNull()) return std::nullopt;
    if (!value->IsScalar()) fail(*value, std::string(key) + " takes a single value");
    // A quoted empty string is a value, unlike ~: `id: ""` is reported as a malformed id, not a
    // missing one.
    return value->Scalar();
  }

  // Returns only if the key "id" is there, which is why callers may dereference e.find("id")
  // afterwards without a test. A missing id is reported at the whole entry, a malformed one at the
  // id itself.
  std::string id(const Entries& e, const YAML::Node& entry, std::string_view what) const {
    std::optional<std::string> id = scalar(e, "id");
    if (!id) fail(entry, std::string(what) + " without an id");
    if (!valid_id(*id)) {
      fail(*e.find("id"),
           std::string(what) + " id '" + *id + "' must be letters, digits, '_' and '-' only");
    }
    return *id;
  }

  // Serves both the top list and each `children` list; `key` is only for the message. A null list
  // counts as empty.
  void read_nodes(const YAML::Node& list, std::string_view key, std::optional<std::size_t> parent) {
    if (list.IsNull()) return;
    if (!list.IsSequence()) fail(list, std::string(key) + " takes a list of nodes");
    for (const YAML::Node& entry : list) read_node(entry, parent);
  }

  // `parent` is an index into desc_.nodes, not a pointer, since the vector moves its elements as
  // it grows. For A with children B and C, followed by D, the order is A, B, C, D at 0 to 3; B and
  // C have parent 0, A and D none.
  void read_node(const YAML::Node& entry, std::optional<std::size_t> parent) {
    Entries e = entries(entry, "a node", {"id", "shown", "tag", "on_click", "children"});
    NodeDesc node;
    node.id = id(e, entry, "node");
    node.id_mark = mark_of(e.find("id")->Mark());
    node.parent = parent;
    // A missing or null `shown` keeps NodeDesc's default. The decoder also takes yaml-cpp's other
    // spellings of a boolean, such as yes and off.
    if (const YAML::Node* shown = e.find("shown"); shown && !shown->IsNull()) {
      if (!shown->IsScalar() || !YAML::convert<bool>::decode(*shown, node.shown)) {
        fail(*shown, "shown takes true or false");
      }
    }
    node.tag = scalar(e, "tag").value_or("");
    if (std::optional<std::string> click = scalar(e, "on_click")) {
      const YAML::Node& at = *e.find("on_click");
      // Splits at the first dot: "menu.open" gives "menu" and "open", "a.b.c" gives "a" and "b.c".
      // A dot at either end would leave a name empty.
      std::size_t dot = click->find('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == click->size()) {
        fail(at, "on_click takes CONTROLLER.HANDLER, not '" + *click + "'");
      }
      node.on_click = ClickDesc{click->substr(0, dot), click->substr(dot + 1), mark_of(at.Mark())};
    }
    // Added before its children, so that size() - 1 below is this node's own index and a parent
    // always precedes its children.
    desc_.nodes.push_back(std::move(node));
    if (const YAML::Node* children = e.find("children")) {
      read_nodes(*children, "children", desc_.nodes.size() - 1);
    }
  }

  void read_controllers(const YAML::Node& list) {
    if (list.IsNull()) return;
    if (!list.IsSequence()) fail(list, "controllers takes a list of controllers");
    for (const YAML::Node& entry : list) read_controller(entry);
  }

  void read_controller(const YAML::Node& entry) {
    Entries e = entries(entry, "a controller", {"class", "id", "node", "fields"});
    ControllerDesc c;
    c.mark = mark_of(entry.Mark());
    // Read before the other keys so that the messages below can name the controller.
    c.id = id(e, entry, "controller");
    c.id_mark = mark_of(e.find("id")->Mark());
    std::optional<std::string> class_name = scalar(e, "class");
    if (!class_name) fail(entry, "controller '" + c.id + "' without a class");
    // Must succeed before the fields are read, because read_fields looks each name up in this
    // class.
    c.cls = scene::Registry::find(*class_name);
    if (!c.cls) fail(*e.find("class"), "unknown controller class '" + *class_name + "'");
    std::optional<std::string> node = scalar(e, "node");
    if (!node) fail(entry, "controller '" + c.id + "' without a node");
    c.node = *node;
    c.node_mark = mark_of(e.find("node")->Mark());
    if (const YAML::Node* fields = e.find("fields"); fields && !fields->IsNull()) {
      read_fields(entries(*fields, "fields"), c);
    }
    desc_.controllers.push_back(std::move(c));
  }

  // Each key is tried as a node reference first and as a text second. Null differs between them: a
  // null reference adds nothing, while a null text is recorded as an empty one.
  void read_fields(const Entries& fields, ControllerDesc& c) const {
    const std::string& cls = c.cls->name;
    for (const auto& [key, value] : fields.list()) {
      const std::string& name = key.Scalar();
      if (const scene::FieldInfo* field = c.cls->field(name)) {
        if (value.IsNull()) continue;
        // A plain scalar is a node id; a quoted one is a text, which a reference cannot take.
        if (!value.IsScalar() || value.Tag() != "?") {
          // yaml-cpp gives a plain scalar the tag "?" and a quoted one "!", so door passes and
          // "door" in quotes ends here. A scalar with an explicit tag such as !!str does too.
          fail(value, "a string given to a node-reference field: " + cls + "." + name +
                          " takes a node id, written without quotes");
        }
        c.references.push_back({field, value.Scalar(), mark_of(value.Mark())});
      } else if (const scene::TextInfo* text = c.cls->text(name)) {
        if (!value.IsNull() && !value.IsScalar()) fail(value, cls + "." + name + " takes a text");
        c.texts.push_back({text, value.IsNull() ? "" : value.Scalar()});
      } else {
        fail(key, "class " + cls + " has no field '" + name + "'");
      }
    }
  }

  SceneDesc desc_;
};

}  // namespace

bool valid_id(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '-';
  });
}

SceneDesc read_scene_file(const std::string& path) {
  // Opening is not proof enough, since on Linux a directory can be opened as a stream too. Asking
  // for a regular file also refuses pipes and devices.
  std::ifstream in(path);
  if (!in || !std::filesystem::is_regular_file(path))
    throw SceneError(path, "cannot open the scene file");
  std::vector<YAML::Node> documents;
  try {
    // LoadAll rather than Load, which would return the first document and say nothing of a second.
    documents = YAML::LoadAll(in);
  } catch (const YAML::Exception& e) {
    throw SceneError(path, mark_of(e.mark), "YAML syntax error: " + e.msg);
  }
  Reader reader(path);
  if (documents.size() > 1) reader.fail(documents[1], "a scene file holds one YAML document");
  // A file without any document gives an empty list; a default Node is null, which read takes as
  // an empty scene.
  return std::move(reader).read(documents.empty() ? YAML::Node() : documents.front());
}

}  // namespace player
