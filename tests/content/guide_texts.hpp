// The bundled guide's texts, read from its scene file once for a test program: what a page says,
// and which week each week page covers. A page's texts are its nodes' and the words that the
// controllers attached inside it write (as "CONTROLLER.FIELD", their places unfilled).
#pragma once

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "scenefile/scene_desc.hpp"
#include "scenefile/scene_file.hpp"

namespace guide_texts {

inline std::string scene_path() {
  if (const char* path = std::getenv("GUIDE_CONTENT_SCENE")) return path;
  return GUIDE_SOURCE_DIR "/content/guide.yaml";
}

inline const scenefile::SceneDesc& scene() {
  static const scenefile::SceneDesc desc = scenefile::read_scene_file(scene_path());
  return desc;
}

// Where a text sends the reader for help.
inline const std::regex& destination() {
  static const std::regex pattern(
      "999|NHS 111|maternity unit|midwife|GP|health visitor|pharmacist|A&E");
  return pattern;
}

inline constexpr int week_page_count = 39;
// Page 1 covers weeks 1 and 2, page k week k+1.
inline int week_of_page(int k) { return k + 1; }
inline int page_of_week(int week) { return week <= 2 ? 1 : week - 1; }
inline std::string week_page_id(int k) { return "week_page_" + std::to_string(k); }

inline const scenefile::NodeDesc* node(const std::string& id) {
  for (const auto& n : scene().nodes) {
    if (n.id == id) return &n;
  }
  return nullptr;
}

inline bool inside(const scenefile::NodeDesc& n, const std::string& ancestor) {
  for (const scenefile::NodeDesc* at = &n; at;
       at = at->parent ? &scene().nodes[*at->parent] : nullptr) {
    if (at->id == ancestor) return true;
  }
  return false;
}

struct Text {
  std::string id;
  std::string text;
};

// The words a reader sees that the controllers write, with the node each controller is attached
// to.
struct Wording {
  Text text;
  const scenefile::NodeDesc* on;
};
inline std::vector<Wording> wordings() {
  std::vector<Wording> out;
  for (const auto& c : scene().controllers) {
    for (const auto& t : c.texts) {
      if (t.field->wording) out.push_back({{c.id + "." + t.field->name, t.value}, node(c.node)});
    }
  }
  return out;
}

// The texts of node `page` and of every node inside it, in file order, then the words of the
// controllers attached inside it.
inline std::vector<Text> texts_in(const std::string& page) {
  std::vector<Text> out;
  for (const auto& n : scene().nodes) {
    if (n.look && n.look->text && inside(n, page)) out.push_back({n.id, *n.look->text});
  }
  for (const Wording& w : wordings()) {
    if (w.on && inside(*w.on, page)) out.push_back(w.text);
  }
  return out;
}

// Every text of the guide.
inline std::vector<Text> all_texts() {
  std::vector<Text> out;
  for (const auto& n : scene().nodes) {
    if (n.look && n.look->text) out.push_back({n.id, *n.look->text});
  }
  for (const Wording& w : wordings()) out.push_back(w.text);
  return out;
}

}  // namespace guide_texts
