// A YAML document read into plain values, each with its place in the file. The values lie in one
// array in document order, a collection's items after it; their texts are views of the parsed
// text, or lie in one arena where unescaping or folding changed them, so that reading and freeing
// a document costs a few blocks rather than one or two per value. The scene
// file's limits are checked while parsing: nesting depth, the number of values, and aliases,
// which would let a small file expand into a huge or cyclic tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scenefile/scene_desc.hpp"

namespace scenefile {

struct YamlStorage;
struct YamlValue;

// The items of a collection, in file order; a map's keys and values alternate.
class YamlItems {
 public:
  class iterator {
   public:
    using value_type = YamlValue;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(const YamlValue* at) : at_(at) {}
    const YamlValue& operator*() const { return *at_; }
    const YamlValue* operator->() const { return at_; }
    inline iterator& operator++();
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator&) const = default;

   private:
    const YamlValue* at_ = nullptr;
  };

  YamlItems() = default;
  // The limit on the values keeps both counts within 32 bits.
  inline YamlItems(const YamlValue* first, const YamlValue* end, std::size_t count);
  inline iterator begin() const;
  inline iterator end() const;
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  const YamlValue* first_ = nullptr;
  // The values below the collection, and its items among them.
  std::uint32_t values_ = 0;
  std::uint32_t count_ = 0;
};

struct YamlValue {
  enum class Kind : std::uint8_t { null, scalar, sequence, map };
  Kind kind = Kind::null;
  // A scalar's text is written without quotes or a tag.
  bool plain = false;
  // The values in this one's subtree, itself included: the next sibling is that far on, and a
  // collection's items are the values in between.
  std::uint32_t span = 1;
  // A collection's items.
  std::uint32_t count = 0;
  Mark mark;
  // A scalar's text, in the parsed text or the document's arena; the limit on a scene file's size
  // keeps its length within 32 bits.
  std::uint32_t text_size = 0;
  const char* text_data = nullptr;

  std::string_view text() const { return {text_data, text_size}; }
  YamlItems items() const { return YamlItems(this + 1, this + span, count); }
};

// What parse_yaml returns: the values of the whole document in one array, and the arena of the
// texts that differ from how the file spells them.
struct YamlDocument {
  std::shared_ptr<const YamlStorage> storage;
  // The first value, or a null value when the text holds no document.
  const YamlValue* root = &null_root;
  // The maps that are items of a list: at most that many nodes can be read from the document.
  std::size_t listed_maps = 0;

  static constexpr YamlValue null_root{};
};

YamlItems::iterator& YamlItems::iterator::operator++() {
  at_ += at_->span;
  return *this;
}
YamlItems::YamlItems(const YamlValue* first, const YamlValue* end, std::size_t count)
    : first_(first),
      values_(static_cast<std::uint32_t>(end - first)),
      count_(static_cast<std::uint32_t>(count)) {}
YamlItems::iterator YamlItems::begin() const { return iterator(first_); }
YamlItems::iterator YamlItems::end() const { return iterator(first_ + values_); }

// Where byte `offset` of `text` lies, counted as libyaml counts its marks: lines end at "\n",
// "\r\n" or "\r", and columns are characters, not bytes.
Mark place_of(std::string_view text, std::size_t offset);

// The one document of `text`, or a null root when it holds none; its values live as long as it
// does, and their texts as long as it and `text` do. Throws SceneError, naming `file`, for a syntax
// error, a second document, an alias, nesting beyond max_nesting_depth, or more than `max_values`
// values.
YamlDocument parse_yaml(std::string_view text, const std::string& file,
                        std::size_t max_values = max_yaml_values);

}  // namespace scenefile
