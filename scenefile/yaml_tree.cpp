#include "scenefile/yaml_tree.hpp"

#include <yaml.h>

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

class TreeBuilder {
 public:
  TreeBuilder(const std::string& file, std::size_t max_values)
      : file_(file), max_values_(max_values) {}

  YamlValue take_root() { return std::move(root_); }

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
        open_.pop_back();
        break;
      default:
        break;
    }
    return true;
  }

 private:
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
    v.text = text;
    v.plain = plain;
  }

  // Only the innermost open collection grows, so the pointers to the others stay valid.
  YamlValue& add(const yaml_mark_t& mark, YamlValue::Kind kind) {
    if (documents_ > 1) fail(mark, "a scene file holds one YAML document");
    if (++values_ > max_values_) {
      fail(mark, "more than " + std::to_string(max_values_) + " YAML values");
    }
    YamlValue& v = open_.empty() ? root_ : open_.back()->items.emplace_back();
    v.kind = kind;
    v.mark = mark_of(mark);
    return v;
  }

  void open(const yaml_mark_t& mark, YamlValue::Kind kind) {
    if (open_.size() == max_nesting_depth) {
      fail(mark, "nesting deeper than " + std::to_string(max_nesting_depth) + " levels");
    }
    open_.push_back(&add(mark, kind));
  }

  const std::string& file_;
  const std::size_t max_values_;
  YamlValue root_;
  std::vector<YamlValue*> open_;
  int documents_ = 0;
  std::size_t values_ = 0;
};

[[noreturn]] void syntax_error(const yaml_parser_t& parser, const std::string& file) {
  std::string message = "YAML syntax error: ";
  if (parser.context) message += std::string(parser.context) + ", ";
  message += parser.problem ? parser.problem : "unreadable input";
  throw SceneError(file, mark_of(parser.problem_mark), message);
}

}  // namespace

YamlValue parse_yaml(std::string_view text, const std::string& file, std::size_t max_values) {
  ParserScope scope;
  if (!scope.ready) throw SceneError(file, "out of memory for the YAML parser");
  yaml_parser_set_input_string(&scope.parser, reinterpret_cast<const unsigned char*>(text.data()),
                               text.size());
  TreeBuilder builder(file, max_values);
  for (;;) {
    yaml_event_t event;
    if (!yaml_parser_parse(&scope.parser, &event)) syntax_error(scope.parser, file);
    EventScope owned{event};
    if (!builder.handle(event)) break;
  }
  return builder.take_root();
}

}  // namespace scenefile
