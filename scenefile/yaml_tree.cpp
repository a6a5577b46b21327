#include "scenefile/yaml_tree.hpp"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <istream>
#include <streambuf>

namespace scenefile {
namespace {

Mark mark_of(const YAML::Mark& m) {
  if (m.is_null()) return {};
  return {m.line + 1, m.column + 1};
}

// Reads a string in place, without a copy.
class ViewBuffer : public std::streambuf {
 public:
  explicit ViewBuffer(std::string_view text) {
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }
};

class TreeBuilder final : public YAML::EventHandler {
 public:
  TreeBuilder(const std::string& file, std::size_t max_values)
      : file_(file), max_values_(max_values) {}

  YamlValue take_root() { return std::move(root_); }

  void OnDocumentStart(const YAML::Mark&) override { ++documents_; }
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { add(mark, YamlValue::Kind::null); }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
    fail(mark, "aliases are not supported in a scene file");
  }
  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t,
                const std::string& value) override {
    YamlValue& v = add(mark, YamlValue::Kind::scalar);
    v.text = value;
    v.plain = tag == "?";
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                       YAML::EmitterStyle::value) override {
    open(mark, YamlValue::Kind::sequence);
  }
  void OnSequenceEnd() override { open_.pop_back(); }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                  YAML::EmitterStyle::value) override {
    open(mark, YamlValue::Kind::map);
  }
  void OnMapEnd() override { open_.pop_back(); }

 private:
  [[noreturn]] void fail(const YAML::Mark& mark, const std::string& message) const {
    throw SceneError(file_, mark_of(mark), message);
  }

  // Only the innermost open collection grows, so the pointers to the others stay valid.
  YamlValue& add(const YAML::Mark& mark, YamlValue::Kind kind) {
    if (documents_ > 1) fail(mark, "a scene file holds one YAML document");
    if (++values_ > max_values_) {
      fail(mark, "more than " + std::to_string(max_values_) + " YAML values");
    }
    YamlValue& v = open_.empty() ? root_ : open_.back()->items.emplace_back();
    v.kind = kind;
    v.mark = mark_of(mark);
    return v;
  }

  void open(const YAML::Mark& mark, YamlValue::Kind kind) {
    // yaml-cpp recurses once a level; its own guard stops it only at a much greater depth.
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

}  // namespace

YamlValue parse_yaml(std::string_view text, const std::string& file, std::size_t max_values) {
  ViewBuffer buffer(text);
  std::istream in(&buffer);
  TreeBuilder builder(file, max_values);
  try {
    YAML::Parser parser(in);
    while (parser.HandleNextDocument(builder)) {
    }
  } catch (const YAML::Exception& e) {
    throw SceneError(file, mark_of(e.mark), "YAML syntax error: " + e.msg);
  }
  return builder.take_root();
}

}  // namespace scenefile
