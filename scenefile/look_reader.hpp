// Reads the looks of a scene file (docs/scene-format.md): the `colours:` and `styles:` tables at
// its top, and each node's `look:` map into a look::Look with its style and colour names
// resolved and every value checked against its range.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "look/look.hpp"
#include "scenefile/yaml_entries.hpp"

namespace scenefile {

class LookReader : public YamlReader {
 public:
  // Images are looked up relative to the folder of `file`.
  explicit LookReader(const std::string& file);

  // The top-level tables, read before any look; each may be absent (nullptr) or ~.
  void read_tables(const YamlValue* colours, const YamlValue* styles);
  // Sets node.look, look_mark and image_mark from a node's `look:` value; ~ leaves no look.
  void read_look(const YamlValue& value, NodeDesc& node) const;

 private:
  struct TextKeys {
    std::string_view size, weight, colour, align, line_spacing, max_scale;
  };
  void read_text_style(const Entries& e, const TextKeys& keys, look::TextStyle& style) const;
  look::Chart read_chart(const YamlValue& value) const;
  std::string read_image(const YamlValue& value) const;
  look::Colour colour(const YamlValue& value, std::string_view key) const;

  std::filesystem::path folder_;
  std::map<std::string, look::Colour, std::less<>> colours_;
  std::map<std::string, look::TextStyle, std::less<>> styles_;
};

}  // namespace scenefile
