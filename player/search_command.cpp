#include "player/search_command.hpp"

#include <unordered_map>

#include "console/printable.hpp"
#include "player/commands.hpp"
#include "scene/ad_bridge.hpp"
#include "scenefile/scene_load.hpp"
#include "search/scene_search.hpp"

namespace player {
namespace {

class QuietLog final : public scene::LogSink {
 public:
  void info(std::string_view) override {}
  void error(std::string_view, std::string_view, std::string_view) override {}
};

// A title or snippet on one line of its own field: tabs and line breaks become spaces.
std::string one_field(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

int search(const std::string& scene_path, const std::vector<std::string>& words, std::ostream& out,
           std::ostream& err) {
  scene::AdBridgeInstall no_ads({});
  QuietLog log;
  scene::Engine engine(log);
  scenefile::SceneDesc desc;
  try {
    desc = scenefile::load_scene(scene_path, engine);
  } catch (const scenefile::SceneError& problem) {
    return report(out, err, problem);
  }
  std::unordered_map<std::string_view, const look::Look*> looks;
  for (const scenefile::NodeDesc& n : desc.nodes) looks.emplace(n.id, n.look.get());
  search::LookOf look_of = [&](scene::NodeHandle node) -> const look::Look* {
    auto it = looks.find(engine.scene().id(node));
    return it == looks.end() ? nullptr : it->second;
  };
  // The screen at launch, as the reader first sees it.
  engine.run_frame();
  search::SceneSearch found(engine, look_of, search::budget_for(engine));
  if (found.walked().stopped_short) {
    err << "guide: " << console::printable(search::stopped_short_line(found.walked())) << '\n';
  }

  std::string query;
  for (const std::string& w : words) query += (query.empty() ? "" : " ") + w;
  // Every word typed in full: the command line has no unfinished word.
  query += ' ';
  for (const search::Result& r : found.index().find(query)) {
    const search::Page& page = found.index().pages()[r.page];
    out << console::printable(page.id) << '\t' << console::printable(one_field(page.title)) << '\t'
        << console::printable(one_field(search::bracketed(r.snippet))) << '\n';
  }
  return 0;
}

}  // namespace player
