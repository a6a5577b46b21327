// A YAML document read into plain values, each with its place in the file. The values are built
// from the parser's events rather than from yaml-cpp's node graph, which costs hundreds of bytes
// per byte of input, and the scene file's limits are checked while parsing: nesting depth, the
// number of values, and aliases, which would let a small file expand into a huge or cyclic tree.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scenefile/scene_desc.hpp"

namespace scenefile {

struct YamlValue {
  enum class Kind { null, scalar, sequence, map };
  Kind kind = Kind::null;
  Mark mark;
  // A scalar's text; `plain` when it is written without quotes or a tag.
  std::string text;
  bool plain = false;
  // A sequence's items; a map's keys and values, alternating.
  std::vector<YamlValue> items;
};

// The one document of `text`, or a null value when it holds none. Throws SceneError, naming
// `file`, for a syntax error, a second document, an alias, nesting beyond max_nesting_depth, or
// more than `max_values` values.
YamlValue parse_yaml(std::string_view text, const std::string& file,
                     std::size_t max_values = max_yaml_values);

}  // namespace scenefile
