// Reads the looks of a scene file (docs/scene-format.md): the `colours:`, `dark:` and `styles:`
// tables at its top, and each node's `look:` map into a look::Look with its style and colour
// names resolved and every value checked against its range. A look that names a colour which the
// dark set overrides is read once more with the dark colours: its dark look.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "look/look.hpp"
#include "look/theme.hpp"
#include "scenefile/yaml_entries.hpp"

namespace scenefile {

class LookReader : public YamlReader {
 public:
  // Images are looked up relative to the folder of `file`.
  explicit LookReader(const std::string& file);

  // The top-level tables, read before any look; each may be absent (nullptr) or ~.
  void read_tables(const YamlValue* colours, const YamlValue* dark, const YamlValue* styles);
  // Sets node.look, node.dark_look (when it differs), look_mark and image_mark from a node's
  // `look:` value; ~ leaves no look.
  void read_look(const YamlValue& value, NodeDesc& node) const;
  // The colour under every root in `theme`.
  look::Colour window(look::Theme theme) const;

 private:
  struct TextKeys {
    std::string_view size, weight, colour, align, line_spacing, max_scale, heading;
  };
  void read_text_style(const Entries& e, const TextKeys& keys, look::TextStyle& style) const;
  std::shared_ptr<const look::Look> build_look(const YamlValue& value, NodeDesc& node) const;
  look::Chart read_chart(const YamlValue& value) const;
  std::string read_image(const YamlValue& value) const;
  look::Colour colour(const YamlValue& value, std::string_view key) const;
  // The colour `name` (which exists) in the theme being read.
  look::Colour named(std::string_view name) const;

  std::filesystem::path folder_;
  std::map<std::string, look::Colour, std::less<>> colours_;
  // The dark set: only the names it overrides, and the literal colours it restates (by their
  // packed RGBA).
  std::map<std::string, look::Colour, std::less<>> dark_colours_;
  std::map<std::uint32_t, look::Colour> dark_literals_;
  std::map<std::string, look::TextStyle, std::less<>> styles_;
  // The styles whose colour the dark set overrides, as they are in the dark theme.
  std::map<std::string, look::TextStyle, std::less<>> dark_styles_;
  // Which theme's colours a look is read with, and whether the look met one that the dark set
  // overrides.
  mutable bool reading_dark_ = false;
  mutable bool themed_ = false;
};

}  // namespace scenefile
