#include "scenefile/yaml_entries.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace scenefile {

std::string excerpt(std::string_view text) {
  std::string out;
  for (unsigned char ch : text.substr(0, max_id_length)) {
    if (ch >= 0x20 && ch != 0x7f) {
      out += static_cast<char>(ch);
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", ch);
    out += escaped;
  }
  if (text.size() > max_id_length) out += "...";
  return out;
}

const YamlValue* Entries::find(std::string_view key) const {
  for (const auto& [k, v] : list_) {
    if (k->text == key) return v;
  }
  return nullptr;
}

void YamlReader::fail(const YamlValue& at, const std::string& message) const {
  throw SceneError(file_, at.mark, message);
}

Entries YamlReader::entries(const YamlValue& map, std::string_view what,
                            std::initializer_list<std::string_view> keys) const {
  Entries e = entries(map, what);
  for (const auto& [key, value] : e.list()) {
    if (std::find(keys.begin(), keys.end(), key->text) != keys.end()) continue;
    std::string known;
    for (std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
    fail(*key, "unknown key '" + excerpt(key->text) + "' in " + std::string(what) +
                   " (keys: " + known + ")");
  }
  return e;
}

Entries YamlReader::entries(const YamlValue& map, std::string_view what) const {
  if (map.kind != YamlValue::Kind::map) fail(map, std::string(what) + " must be a map");
  Entries e;
  std::unordered_set<std::string_view> seen;
  for (std::size_t i = 0; i < map.items.size(); i += 2) {
    const YamlValue& key = map.items[i];
    if (key.kind != YamlValue::Kind::scalar) fail(key, "a key must be a plain name");
    if (!seen.insert(key.text).second) fail(key, "duplicate key '" + excerpt(key.text) + "'");
    e.add(key, map.items[i + 1]);
  }
  return e;
}

}  // namespace scenefile
