/*
 * Runs one search over a scene without a window. `search_words` separates the words from the
 * limit; `search` loads the scene, runs a single frame so that the launch screen exists, indexes
 * it and prints the matches. Results go to `out` and the notice of an incomplete walk to `err`, so
 * the tab-separated lines stay parseable.
 */
#include "player/search_command.hpp"

#include <charconv>
#include <unordered_map>

#include "console/printable.hpp"
#include "player/commands.hpp"
#include "player/options.hpp"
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

// `limit` is left as it came when no option is given, and a repeated option replaces the earlier
// value.
std::vector<std::string> search_words(const std::vector<std::string>& args,
                                      std::optional<std::size_t>& limit) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    if (arg.starts_with("--limit=")) {
      value = arg.substr(8);
    } else if (arg == "--limit") {
      if (i + 1 == args.size()) throw OptionError("guide: --limit needs a value");
      value = args[++i];
    } else {
      words.push_back(arg);
      continue;
    }
    std::size_t n = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    // The whole value must be digits: "12x" stops before its end, an empty value or "-1" does not
    // parse, a number too large for size_t is out of range, and "0" is refused by the last test.
    if (error != std::errc() || end != value.data() + value.size() || n == 0) {
      throw OptionError("guide: --limit takes a whole number from 1, not '" +
                        console::excerpt(value) + "'");
    }
    limit = n;
  }
  return words;
}

int search(const std::string& scene_path, const std::vector<std::string>& words,
           std::optional<std::size_t> limit, std::ostream& out, std::ostream& err) {
  scene::AdBridgeInstall no_ads({});
  QuietLog log;
  scene::Engine engine(log);
  scenefile::SceneDesc desc;
  try {
    desc = scenefile::load_scene(scene_path, engine);
  } catch (const scenefile::SceneError& problem) {
    return report(out, err, problem);
  }
  // The keys are views and the values plain pointers, so `desc` must stay alive and unchanged for
  // as long as `look_of` is used.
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
  search::Found results = found.index().find(query);
  if (results.corrected) out << "corrected: " << console::printable(*results.corrected) << '\n';
  // Guarded by the size, because `resize` would otherwise pad a short list with empty results.
  if (limit && results.results.size() > *limit) results.results.resize(*limit);
  for (const search::Result& r : results.results) {
    const search::Page& page = found.index().pages()[r.page];
    out << console::printable(page.id) << '\t' << console::printable(one_field(page.title)) << '\t'
        << console::printable(one_field(search::bracketed(r.snippet))) << '\n';
  }
  return 0;
}

}  // namespace player
