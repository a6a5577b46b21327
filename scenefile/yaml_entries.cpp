/*
 * Vets a YAML map before its entries are used: entries() requires scalar keys without duplicates
 * and, when given a key list, no keys outside it. Lookups can therefore stop at the first match,
 * and readers need not repeat the checks. The boolean words are read here too.
 */
#include "scenefile/yaml_entries.hpp"

#include <algorithm>
#include <unordered_set>

namespace scenefile {

std::optional<bool> yaml_bool(std::string_view text) {
  static constexpr std::pair<std::string_view, bool> words[] = {
      {"y", true},    {"n", false},     {"yes", true}, {"no", false},
      {"true", true}, {"false", false}, {"on", true},  {"off", false}};
  auto upper = [](char ch) { return static_cast<char>(ch - 'a' + 'A'); };
  for (const auto& [word, value] : words) {
    if (text.size() != word.size()) continue;
    // Three spellings are tracked in one pass: `Yes` ends with only capital true, `YES` with only
    // all_upper, while `yEs` fails all three. The equal sizes above make text[0] valid.
    bool lower = true, capital = upper(word[0]) == text[0], all_upper = capital;
    for (std::size_t i = 0; i < word.size(); ++i) {
      lower = lower && text[i] == word[i];
      if (i > 0) capital = capital && text[i] == word[i];
      all_upper = all_upper && text[i] == upper(word[i]);
    }
    if (lower || capital || all_upper) return value;
  }
  return std::nullopt;
}

// A null pointer means the key is absent; a key with a null value still returns that value.
const YamlValue* Entries::find(std::string_view key) const {
  for (const auto& [k, v] : list()) {
    if (k->text() == key) return v;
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
    if (std::find(keys.begin(), keys.end(), key->text()) != keys.end()) continue;
    std::string known;
    for (std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
    fail(*key, "unknown key '" + excerpt(key->text()) + "' in " + std::string(what) +
                   " (keys: " + known + ")");
  }
  return e;
}

Entries YamlReader::entries(const YamlValue& map, std::string_view what) const {
  if (map.kind != YamlValue::Kind::map) fail(map, std::string(what) + " must be a map");
  // Most maps hold a few keys, which a scan checks faster than a hash set could be built.
  const bool small = map.items().size() / 2 <= 16;
  std::unordered_set<std::string_view> seen;
  for (auto it = map.items().begin(); it != map.items().end(); ++it, ++it) {
    const YamlValue& key = *it;
    if (key.kind != YamlValue::Kind::scalar) fail(key, "a key must be a plain name");
    bool duplicate = false;
    if (small) {
      // The earlier keys each passed the scalar test in their own round, so their texts can be
      // compared. At 16 keys the scan makes at most 120 comparisons.
      for (auto earlier = map.items().begin(); earlier != it && !duplicate; ++earlier, ++earlier) {
        duplicate = earlier->text() == key.text();
      }
    } else {
      duplicate = !seen.insert(key.text()).second;
    }
    if (duplicate) fail(key, "duplicate key '" + excerpt(key.text()) + "'");
  }
  return Entries(map);
}

}  // namespace scenefile
