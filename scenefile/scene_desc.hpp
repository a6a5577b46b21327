// A scene file read into plain values, each entry with its place in the file, so that the whole
// file can be checked before anything of it is created.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/printable.hpp"
#include "look/look.hpp"
#include "scene/registry.hpp"

namespace scenefile {

// What a scene file may hold at most. A file beyond one of them is rejected with its place, never
// loaded in part: they bound the memory and time that loading takes.
inline constexpr std::size_t max_scene_bytes = 32 << 20;
// Collections (maps and lists) inside one another; a node tree takes two levels a node.
inline constexpr std::size_t max_nesting_depth = 256;
// Scalars, nulls and collections, keys included.
inline constexpr std::size_t max_yaml_values = 8 << 20;
// Node and controller ids.
inline constexpr std::size_t max_id_length = 128;
// Each text of a look: its text, label, and a chart's labels and axis titles.
inline constexpr std::size_t max_text_bytes = 64 << 10;

// 1-based line and column.
struct Mark {
  int line = 1;
  int column = 1;
};

// A scene that does not load; what() is "FILE:LINE:COL: message", one line whatever the file's
// name and the message hold.
class SceneError : public std::runtime_error {
 public:
  SceneError(const std::string& file, Mark mark, const std::string& message)
      : std::runtime_error(console::printable(file + ":" + std::to_string(mark.line) + ":" +
                                              std::to_string(mark.column) + ": " + message)) {}
  // A file that cannot be read has no position.
  SceneError(const std::string& file, const std::string& message)
      : std::runtime_error(console::printable(file + ": " + message)) {}
};

struct ClickDesc {
  std::string controller;
  std::string handler;
  Mark mark;
};

struct NodeDesc {
  std::string id;
  bool shown = true;
  std::string tag;
  // Most nodes are not buttons: their click lies apart, which keeps a node's entry small.
  std::unique_ptr<const ClickDesc> on_click;
  // Index of the parent in SceneDesc::nodes, which lists parents before children.
  std::optional<std::size_t> parent;
  Mark id_mark;
  // How the node looks, when the file says; shared with the front end's table of looks. The
  // dark look is set only where it differs: where the look names a colour of the dark set.
  std::shared_ptr<const look::Look> look;
  std::shared_ptr<const look::Look> dark_look;
  // Where its `look:` map starts, and its image keys, for messages about the image files.
  Mark look_mark;
  Mark image_mark;
  Mark dark_image_mark;
};

struct ReferenceDesc {
  const scene::FieldInfo* field;
  std::string node;
  Mark mark;
};

struct TextDesc {
  const scene::TextInfo* field;
  std::string value;
  Mark mark;
};

struct ControllerDesc {
  const scene::ClassInfo* cls;
  std::string id;
  std::string node;
  Mark node_mark;
  // Only the references the file sets; the others stay unset.
  std::vector<ReferenceDesc> references;
  std::vector<TextDesc> texts;
  Mark id_mark;
  // The start of the controller's entry.
  Mark mark;
};

// An image that the looks name, decoded, as a compiled scene carries it: 8-bit RGBA, row after
// row, `width` * `height` * 4 bytes.
struct ImageDesc {
  std::string path;
  int width = 0;
  int height = 0;
  std::string rgba;
};

struct SceneDesc {
  std::string file;
  // The colour under every root, in each theme.
  look::Colour window{255, 255, 255, 255};
  look::Colour dark_window{255, 255, 255, 255};
  std::vector<NodeDesc> nodes;
  std::vector<ControllerDesc> controllers;
  // The looks' images, decoded: only a compiled scene has them; from a YAML file they are read
  // from the files that the looks name.
  std::vector<ImageDesc> images;
};

}  // namespace scenefile
