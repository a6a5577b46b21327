#include "scenefile/yaml_tree.hpp"

#include <yaml.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace scenefile {
namespace {

Mark mark_of(const yaml_mark_t& m) {
  return {static_cast<int>(m.line) + 1, static_cast<int>(m.column) + 1};
}

// YAML 1.1's null spellings, for a plain scalar without a tag.
bool is_null_spelling(std::string_view text) {
  return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

// libyaml's parser and events own buffers that only their delete functions free.
struct ParserScope {
  yaml_parser_t parser;
  bool ready = yaml_parser_initialize(&parser) != 0;
  ~ParserScope() {
    if (ready) yaml_parser_delete(&parser);
  }
};
struct EventScope {
  yaml_event_t& event;
  ~EventScope() { yaml_event_delete(&event); }
};

// The values as they are added, and the texts they point to. Chunks of the arena never move, so
// the texts stay where they were put while the array grows.
class Arena {
 public:
  explicit Arena(std::size_t first_chunk) : next_chunk_(std::max<std::size_t>(first_chunk, 1)) {}

  std::string_view copy(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > room_) {
      std::size_t size = std::max(next_chunk_, text.size());
      // Not zeroed: the pages of a chunk are touched only as texts are copied in. (A plain new,
      // since the browser build's C++ library has no make_unique_for_overwrite.)
      chunks_.push_back(std::unique_ptr<char[]>(new char[size]));
      free_ = chunks_.back().get();
      room_ = size;
      next_chunk_ = std::max<std::size_t>(next_chunk_ / 2, 64 << 10);
    }
    char* at = free_;
    std::memcpy(at, text.data(), text.size());
    free_ += text.size();
    room_ -= text.size();
    return {at, text.size()};
  }

 private:
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* free_ = nullptr;
  std::size_t room_ = 0;
  std::size_t next_chunk_;
};

}  // namespace

struct YamlStorage {
  explicit YamlStorage(std::size_t text_bytes) : arena(text_bytes) {}
  std::vector<YamlValue> values;
  Arena arena;
};

namespace {

class TreeBuilder {
 public:
  TreeBuilder(std::string_view text, const std::string& file, std::size_t max_values)
      : text_(text),
        file_(file),
        max_values_(max_values),
        // Unescaped and unfolded texts are mostly no longer than the file that holds them.
        storage_(std::make_shared<YamlStorage>(text.size())) {
    // A value takes some 8 bytes of a scene file written in block style, fewer in flow style;
    // pages reserved beyond the values added are never touched.
    storage_->values.reserve(std::min(max_values, text.size() / 8 + 1));
  }

  // False once the stream has ended.
  bool handle(const yaml_event_t& e) {
    switch (e.type) {
      case YAML_STREAM_END_EVENT:
        return false;
      case YAML_DOCUMENT_START_EVENT:
        ++documents_;
        break;
      case YAML_ALIAS_EVENT:
        fail(e.start_mark, "aliases are not supported in a scene file");
      case YAML_SCALAR_EVENT:
        scalar(e);
        break;
      case YAML_SEQUENCE_START_EVENT:
        open(e.start_mark, YamlValue::Kind::sequence);
        break;
      case YAML_MAPPING_START_EVENT:
        open(e.start_mark, YamlValue::Kind::map);
        break;
      case YAML_SEQUENCE_END_EVENT:
      case YAML_MAPPING_END_EVENT:
        close();
        break;
      default:
        break;
    }
    return true;
  }

  YamlDocument take_document() && {
    YamlDocument document;
    if (storage_->values.empty()) return document;
    document.root = &storage_->values.front();
    document.storage = std::move(storage_);
    document.listed_maps = listed_maps_;
    return document;
  }

 private:
  struct Open {
    std::size_t index;
    std::size_t count = 0;
  };

  [[noreturn]] void fail(const yaml_mark_t& mark, const std::string& message) const {
    throw SceneError(file_, mark_of(mark), message);
  }

  void scalar(const yaml_event_t& e) {
    const auto& s = e.data.scalar;
    std::string_view text(reinterpret_cast<const char*>(s.value), s.length);
    bool plain = s.style == YAML_PLAIN_SCALAR_STYLE && s.tag == nullptr;
    bool null_tag =
        s.tag && std::string_view(reinterpret_cast<const char*>(s.tag)) == "tag:yaml.org,2002:null";
    if (null_tag || (plain && is_null_spelling(text))) {
      add(e.start_mark, YamlValue::Kind::null);
      return;
    }
    YamlValue& v = add(e.start_mark, YamlValue::Kind::scalar);
    std::string_view kept = spelled_in_file(e.start_mark, text);
    if (kept.data() == nullptr) kept = storage_->arena.copy(text);
    v.text_data = kept.data();
    v.text_size = static_cast<std::uint32_t>(kept.size());
    v.plain = plain;
  }

  // The place in the file that spells `value` as it is, just at `start` or past its opening
  // quote; most scalars are written so. Nothing when the file spells it otherwise. libyaml counts
  // a mark in characters, so this finds the place only before the first multibyte character; the
  // texts after it are copied.
  std::string_view spelled_in_file(const yaml_mark_t& start, std::string_view value) const {
    if (value.empty()) return {};
    for (std::size_t at : {start.index, start.index + 1}) {
      if (at <= text_.size() && text_.substr(at, value.size()) == value) {
        return text_.substr(at, value.size());
      }
    }
    return {};
  }

  YamlValue& add(const yaml_mark_t& mark, YamlValue::Kind kind) {
    if (documents_ > 1) fail(mark, "a scene file holds one YAML document");
    std::vector<YamlValue>& values = storage_->values;
    if (values.size() >= max_values_) {
      fail(mark, "more than " + std::to_string(max_values_) + " YAML values");
    }
    if (!open_.empty()) {
      ++open_.back().count;
      listed_maps_ += kind == YamlValue::Kind::map &&
                      values[open_.back().index].kind == YamlValue::Kind::sequence;
    }
    YamlValue& v = values.emplace_back();
    v.kind = kind;
    v.mark = mark_of(mark);
    return v;
  }

  void open(const yaml_mark_t& mark, YamlValue::Kind kind) {
    if (open_.size() == max_nesting_depth) {
      fail(mark, "nesting deeper than " + std::to_string(max_nesting_depth) + " levels");
    }
    add(mark, kind);
    open_.push_back({storage_->values.size() - 1});
  }

  void close() {
    const Open done = open_.back();
    open_.pop_back();
    std::vector<YamlValue>& values = storage_->values;
    YamlValue& v = values[done.index];
    v.span = static_cast<std::uint32_t>(values.size() - done.index);
    // The limit on the values keeps the count within 32 bits.
    v.count = static_cast<std::uint32_t>(done.count);
  }

  const std::string_view text_;
  const std::string& file_;
  const std::size_t max_values_;
  std::shared_ptr<YamlStorage> storage_;
  std::vector<Open> open_;
  std::size_t listed_maps_ = 0;
  int documents_ = 0;
};

[[noreturn]] void syntax_error(const yaml_parser_t& parser, std::string_view text,
                               const std::string& file) {
  if (parser.error == YAML_MEMORY_ERROR) throw std::bad_alloc();
  std::string message = "YAML syntax error: ";
  if (parser.context) message += std::string(parser.context) + ", ";
  message += parser.problem ? parser.problem : "unreadable input";
  // The reader's errors (bad UTF-8, a control character) have a byte offset and no mark.
  const Mark place = parser.error == YAML_READER_ERROR ? place_of(text, parser.problem_offset)
                                                       : mark_of(parser.problem_mark);
  throw SceneError(file, place, message);
}

}  // namespace

Mark place_of(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  Mark mark;
  for (std::size_t i = 0; i < offset; ++i) {
    const char ch = text[i];
    if (ch == '\n' || (ch == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++mark.line;
      mark.column = 1;
    } else if ((static_cast<unsigned char>(ch) & 0xc0) != 0x80) {
      ++mark.column;
    }
  }
  return mark;
}

YamlDocument parse_yaml(std::string_view text, const std::string& file, std::size_t max_values) {
  ParserScope scope;
  if (!scope.ready) throw SceneError(file, "out of memory for the YAML parser");
  yaml_parser_set_input_string(&scope.parser, reinterpret_cast<const unsigned char*>(text.data()),
                               text.size());
  TreeBuilder builder(text, file, max_values);
  for (;;) {
    yaml_event_t event;
    if (!yaml_parser_parse(&scope.parser, &event)) syntax_error(scope.parser, text, file);
    EventScope owned{event};
    if (!builder.handle(event)) break;
  }
  return std::move(builder).take_document();
}

}  // namespace scenefile
