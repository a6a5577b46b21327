// The checked reading of YAML maps shared by the scene-file readers: each key at most once, only
// the keys a map allows, and failures as SceneError with the place of the offending value.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scenefile/yaml_tree.hpp"

namespace scenefile {

// Text of the file quoted in a message: cut short and with control characters escaped, so that
// the message stays one readable line.
std::string excerpt(std::string_view text);

// A YAML 1.1 boolean, as the reader has always taken them: y, yes, true, on or n, no, false, off,
// each in lower case, Capitalised or upper case; nothing for any other text.
std::optional<bool> yaml_bool(std::string_view text);

// The entries of one YAML map, in file order.
class Entries {
 public:
  const YamlValue* find(std::string_view key) const;
  const std::vector<std::pair<const YamlValue*, const YamlValue*>>& list() const { return list_; }
  void add(const YamlValue& key, const YamlValue& value) { list_.emplace_back(&key, &value); }
  void reserve(std::size_t count) { list_.reserve(count); }

 private:
  std::vector<std::pair<const YamlValue*, const YamlValue*>> list_;
};

// Reads values of the file `file`; `what` in messages names the map, e.g. "a node".
class YamlReader {
 public:
  explicit YamlReader(std::string file) : file_(std::move(file)) {}
  const std::string& file() const { return file_; }

  [[noreturn]] void fail(const YamlValue& at, const std::string& message) const;
  // Only `keys`, each at most once.
  Entries entries(const YamlValue& map, std::string_view what,
                  std::initializer_list<std::string_view> keys) const;
  // Any keys, each at most once.
  Entries entries(const YamlValue& map, std::string_view what) const;

 private:
  std::string file_;
};

}  // namespace scenefile
