// The checked reading of YAML maps shared by the scene-file readers: each key at most once, only
// the keys a map allows, and failures as SceneError with the place of the offending value.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/printable.hpp"
#include "scenefile/yaml_tree.hpp"

namespace scenefile {

// Text of the file quoted in a message: cut short and with control characters escaped, so that
// the message stays one readable line.
using console::excerpt;

// A YAML 1.1 boolean, as the reader has always taken them: y, yes, true, on or n, no, false, off,
// each in lower case, Capitalised or upper case; nothing for any other text.
std::optional<bool> yaml_bool(std::string_view text);

// The entries of one YAML map, in file order: a view of the map's items, whose keys and values
// alternate, so that reading a map allocates nothing.
class Entries {
 public:
  using Entry = std::pair<const YamlValue*, const YamlValue*>;
  class iterator {
   public:
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(YamlItems::iterator key) : key_(key) {}
    Entry operator*() const {
      YamlItems::iterator value = key_;
      return {&*key_, &*++value};
    }
    iterator& operator++() {
      ++key_;
      ++key_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator&) const = default;

   private:
    YamlItems::iterator key_;
  };
  struct Range {
    iterator first, last;
    iterator begin() const { return first; }
    iterator end() const { return last; }
  };

  // `map` is a map whose keys are scalars.
  explicit Entries(const YamlValue& map) : items_(map.items()) {}
  const YamlValue* find(std::string_view key) const;
  Range list() const { return {iterator(items_.begin()), iterator(items_.end())}; }

 private:
  YamlItems items_;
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
