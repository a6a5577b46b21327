/*
 * Turns the text of a scene file into a scene description in one walk over its parsed YAML tree.
 * The text is checked for size, parsed, and handed to a single-use reader, which takes the colour
 * and style tables first, then the nodes, then the controllers. Nested nodes are flattened into
 * one list in which each holds its parent's index. The first mistake throws, and the half-filled
 * description goes with the reader.
 */
#include "scenefile/scene_file.hpp"

#include <algorithm>
#include <utility>

#include "files/read_file.hpp"
#include "scene/wording.hpp"
#include "scenefile/look_reader.hpp"
#include "scenefile/yaml_entries.hpp"
#include "scenefile/yaml_tree.hpp"

namespace scenefile {
namespace {

// Caps only the room reserved up front, not the number of nodes: past it the list grows as usual.
constexpr std::size_t max_reserved_nodes = 1 << 20;

// "{days} and {date}", or "nothing".
std::string places(const std::vector<std::string>& names) {
  if (names.empty()) return "nothing";
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // For three names, i = 1 adds a comma and i = 2, the last, adds \" and \": {a}, {b} and {c}.
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += "{" + names[i] + "}";
  }
  return out;
}

class Reader : YamlReader {
 public:
  // `file` is moved from only in the body, after the base and looks_ have both been given it.
  explicit Reader(std::string file) : YamlReader(file), looks_(file) {
    desc_.file = std::move(file);
  }

  // Callable only on a temporary, because it moves desc_ out and leaves the reader spent.
  SceneDesc read(const YamlDocument& document) && {
    const YamlValue& root = *document.root;
    // A file that holds just ~ is an empty scene: it keeps the file name and the default white
    // windows.
    if (root.kind == YamlValue::Kind::null) return std::move(desc_);
    // Room reserved beyond the nodes read is never touched, so costs no memory; the cap bounds
    // the address space a hostile list of empty maps could claim (some 200 MiB).
    desc_.nodes.reserve(std::min<std::size_t>(document.listed_maps, max_reserved_nodes));
    if (root.kind != YamlValue::Kind::map) {
      fail(root,
           "a scene file is a map with the keys nodes, controllers, colours, dark and styles");
    }
    Entries top =
        entries(root, "the scene file", {"nodes", "controllers", "colours", "dark", "styles"});
    // Before the nodes, wherever the file has them: looks name these colours and styles.
    looks_.read_tables(top.find("colours"), top.find("dark"), top.find("styles"));
    desc_.window = looks_.window(look::Theme::light);
    desc_.dark_window = looks_.window(look::Theme::dark);
    if (const YamlValue* nodes = top.find("nodes")) read_nodes(*nodes, "nodes", std::nullopt);
    if (const YamlValue* controllers = top.find("controllers")) read_controllers(*controllers);
    return std::move(desc_);
  }

 private:
  // The value of a single-valued key; absent or ~ gives nothing.
  // The text lies in the document's arena.
  std::optional<std::string_view> scalar(const Entries& e, std::string_view key) const {
    // A quoted empty string is a scalar, so it comes back as an empty text rather than as nothing;
    // only an absent key or a null does that.
    const YamlValue* value = e.find(key);
    if (!value || value->kind == YamlValue::Kind::null) return std::nullopt;
    if (value->kind != YamlValue::Kind::scalar) {
      fail(*value, std::string(key) + " takes a single value");
    }
    return value->text();
  }

  // `what` is "node id" or "controller id".
  void check_id(const YamlValue& at, std::string_view id, std::string_view what) const {
    // Tested before valid_id, which also refuses long ids, so that the message names the real
    // cause. The length is in bytes: 128 passes, 129 fails.
    if (id.size() > max_id_length) {
      fail(at, std::string(what) + " '" + excerpt(id) + "' is longer than " +
                   std::to_string(max_id_length) + " characters");
    }
    if (!valid_id(id)) {
      fail(at,
           std::string(what) + " '" + excerpt(id) + "' must be letters, digits, '_' and '-' only");
    }
  }

  // A missing id is reported at the whole entry, since there is no value to point to; a malformed
  // one is reported at the value itself. The result is a copy, because the view must not outlive
  // the parsed document.
  std::string id(const Entries& e, const YamlValue& entry, std::string_view what) const {
    std::optional<std::string_view> id = scalar(e, "id");
    if (!id) fail(entry, std::string(what) + " without an id");
    check_id(*e.find("id"), *id, std::string(what) + " id");
    return std::string(*id);
  }

  // Calls itself through read_node for each `children` list. The parser's nesting limit bounds
  // this recursion: the top map takes one level and each node two, so 256 levels allow at most 127
  // nodes inside one another.
  void read_nodes(const YamlValue& list, std::string_view key, std::optional<std::size_t> parent) {
    if (list.kind == YamlValue::Kind::null) return;
    if (list.kind != YamlValue::Kind::sequence) {
      fail(list, std::string(key) + " takes a list of nodes");
    }
    for (const YamlValue& entry : list.items()) read_node(entry, parent);
  }

  void read_node(const YamlValue& entry, std::optional<std::size_t> parent) {
    Entries e = entries(entry, "a node", {"id", "shown", "tag", "on_click", "children", "look"});
    NodeDesc node;
    node.id = id(e, entry, "node");
    node.id_mark = e.find("id")->mark;
    node.parent = parent;
    if (const YamlValue* shown = e.find("shown"); shown && shown->kind != YamlValue::Kind::null) {
      std::optional<bool> flag;
      // A list or map leaves the flag empty and so fails like an unknown word. Quoting is not
      // looked at: \"yes\" in quotes counts as true.
      if (shown->kind == YamlValue::Kind::scalar) flag = yaml_bool(shown->text());
      if (!flag) fail(*shown, "shown takes true or false");
      node.shown = *flag;
    }
    node.tag = scalar(e, "tag").value_or(std::string_view());
    if (std::optional<std::string_view> click = scalar(e, "on_click")) {
      const YamlValue& at = *e.find("on_click");
      // Splits at the first dot. In a.b.c the handler part is b.c, which valid_id refuses for its
      // dot, so exactly one dot gets through. Whether the controller and handler exist is not
      // checked here.
      std::size_t dot = click->find('.');
      if (dot == std::string_view::npos || !valid_id(click->substr(0, dot)) ||
          !valid_id(click->substr(dot + 1))) {
        fail(at, "on_click takes CONTROLLER.HANDLER, not '" + excerpt(*click) + "'");
      }
      node.on_click = std::make_unique<const ClickDesc>(ClickDesc{
          std::string(click->substr(0, dot)), std::string(click->substr(dot + 1)), at.mark});
    }
    if (const YamlValue* look = e.find("look")) looks_.read_look(*look, node);
    // Must come before the children are read: it puts parents ahead of their children in the list.
    desc_.nodes.push_back(std::move(node));
    if (const YamlValue* children = e.find("children")) {
      // The node is still the last entry here, so size() - 1 is its index. An index stays right
      // when the list grows and moves its entries, where a pointer would not.
      read_nodes(*children, "children", desc_.nodes.size() - 1);
    }
  }

  void read_controllers(const YamlValue& list) {
    if (list.kind == YamlValue::Kind::null) return;
    if (list.kind != YamlValue::Kind::sequence) {
      fail(list, "controllers takes a list of controllers");
    }
    for (const YamlValue& entry : list.items()) read_controller(entry);
  }

  // The id is read before the class and node so that the messages about those can name the
  // controller.
  void read_controller(const YamlValue& entry) {
    Entries e = entries(entry, "a controller", {"class", "id", "node", "fields"});
    ControllerDesc c;
    c.mark = entry.mark;
    c.id = id(e, entry, "controller");
    c.id_mark = e.find("id")->mark;
    std::optional<std::string_view> class_name = scalar(e, "class");
    if (!class_name) fail(entry, "controller '" + c.id + "' without a class");
    // The description keeps this pointer to the registry's class entry instead of a copy;
    // read_fields relies on it being non-null.
    c.cls = scene::Registry::find(*class_name);
    if (!c.cls) fail(*e.find("class"), "unknown controller class '" + excerpt(*class_name) + "'");
    std::optional<std::string_view> node = scalar(e, "node");
    if (!node) fail(entry, "controller '" + c.id + "' without a node");
    // Checks only how the id is written, not that such a node exists.
    check_id(*e.find("node"), *node, "node id");
    c.node = *node;
    c.node_mark = e.find("node")->mark;
    if (const YamlValue* fields = e.find("fields");
        fields && fields->kind != YamlValue::Kind::null) {
      read_fields(entries(*fields, "fields"), c);
    }
    desc_.controllers.push_back(std::move(c));
  }

  // A key is tried as a node reference first and as a text second; one that is neither is an error
  // placed at the key, not at its value.
  void read_fields(const Entries& fields, ControllerDesc& c) const {
    const std::string& cls = c.cls->name;
    for (const auto& [key, value] : fields.list()) {
      const std::string name(key->text());
      if (const scene::FieldInfo* field = c.cls->field(name)) {
        // ~ records nothing, so the reference counts as unset in scene_warnings.
        if (value->kind == YamlValue::Kind::null) continue;
        // A plain scalar is a node id; a quoted one is a text, which a reference cannot take.
        if (value->kind != YamlValue::Kind::scalar || !value->plain) {
          fail(*value, "a string given to a node-reference field: " + cls + "." + name +
                           " takes a node id, written without quotes");
        }
        check_id(*value, value->text(), "node id");
        c.references.push_back({field, std::string(value->text()), value->mark});
      } else if (const scene::TextInfo* text = c.cls->text(name)) {
        // Unlike a reference, a text given as ~ is still recorded below, so scene_warnings takes
        // it as given.
        if (value->kind != YamlValue::Kind::null && value->kind != YamlValue::Kind::scalar) {
          fail(*value, cls + "." + name + " takes a text");
        }
        // Only texts marked as wording have their places compared with the names the class fills
        // in; others are taken as written.
        if (text->wording) {
          if (std::optional<std::string> wrong = scene::misplaced(value->text(), text->fills)) {
            fail(*value, cls + "." + name + " has " + excerpt(*wrong) + ": it fills in " +
                             places(text->fills));
          }
        }
        c.texts.push_back({text, std::string(value->text()), value->mark});
      } else {
        fail(*key, "class " + cls + " has no field '" + excerpt(name) + "'");
      }
    }
  }

  LookReader looks_;
  SceneDesc desc_;
};

}  // namespace

// Explicit ASCII ranges keep the answer independent of the locale and refuse the bytes of
// multibyte characters. An id may start with a digit or '-'.
bool valid_id(std::string_view id) {
  return !id.empty() && id.size() <= max_id_length &&
         std::all_of(id.begin(), id.end(), [](char ch) {
           return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                  (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
         });
}

// The size is checked before parsing, so an oversized text costs no tree. The error points just
// past the last byte allowed.
SceneDesc read_scene_text(std::string_view text, const std::string& file) {
  if (text.size() > max_scene_bytes) {
    throw SceneError(
        file, place_of(text, max_scene_bytes),
        "a scene file holds at most " + std::to_string(max_scene_bytes >> 20) + " MiB");
  }
  // The parsed document is a temporary that lives until read returns, so the description must hold
  // copies of its texts, never views.
  return Reader(file).read(parse_yaml(text, file));
}

SceneDesc read_scene_file(const std::string& path) {
  // One byte past the limit is enough to reject the file.
  std::string text;
  // A failed read becomes a SceneError without a line or column, so callers have one type to catch
  // for both reading and syntax problems.
  try {
    text = files::read_regular_file(path, max_scene_bytes);
  } catch (const files::ReadError& problem) {
    throw SceneError(path, std::string("cannot read the scene file: ") + problem.what());
  }
  return read_scene_text(text, path);
}

}  // namespace scenefile
