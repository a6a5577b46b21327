// The folders' includes held against the layers' table in README.md, which the build links and
// compiles by: each folder includes the folders and libraries that its row names and no other,
// and the rows form no cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An absolute starting point set at build time, so the tests do not depend on the directory they
// are run from.
const fs::path root = GUIDE_SOURCE_DIR;

// One row of the table: the folders it includes, the folders it links without including, and the
// names of its outside libraries.
struct Row {
  std::set<std::string> includes;
  std::set<std::string> links;
  std::set<std::string> libraries;
};

// Only names in backticks with a trailing slash count, and any text around them is skipped:
// "`draw/`, `scene/`" gives draw and scene. A cell without such a name gives an empty set.
std::set<std::string> folders_of(const std::string& cell) {
  std::set<std::string> out;
  static const std::regex folder("`([a-z_]+)/`");
  for (std::sregex_iterator i(cell.begin(), cell.end(), folder), end; i != end; ++i)
    out.insert((*i)[1]);
  return out;
}

// Splits on white space alone, so the library names in a cell must have no commas: "SDL2, libpng"
// would yield the word "SDL2,".
std::set<std::string> words_of(const std::string& cell) {
  std::set<std::string> out;
  std::istringstream words(cell);
  for (std::string word; words >> word;) out.insert(word);
  return out;
}

std::map<std::string, Row> read_table() {
  std::map<std::string, Row> rows;
  std::ifstream readme(root / "README.md");
  // The whole line must match: a folder in backticks, then exactly three more cells. Heading and
  // separator lines fall out because their first cell holds no such folder. If a folder has two
  // rows, the later one replaces the earlier.
  static const std::regex row("^\\| *`([a-z_]+)/` *\\|([^|]*)\\|([^|]*)\\|([^|]*)\\|$");
  std::smatch cells;
  for (std::string line; std::getline(readme, line);) {
    if (std::regex_match(line, cells, row))
      rows[cells[1]] = {folders_of(cells[2]), folders_of(cells[3]), words_of(cells[4])};
  }
  return rows;
}

// The name of the table for the library a system header belongs to; empty for the standard
// library's.
std::string library_of(const std::string& header) {
  // A name with neither a slash nor ".h", such as <vector>, is taken for the standard library's.
  // <string.h> does not pass this test and ends up under POSIX.
  const bool c_header = header.ends_with(".h");
  if (!c_header && header.find('/') == std::string::npos) return "";
  // The two exact names have to come before the "SDL" prefix below, which would otherwise claim
  // them for SDL2.
  if (header == "SDL_ttf.h") return "SDL2_ttf";
  if (header == "SDL_image.h") return "SDL2_image";
  if (header.starts_with("SDL")) return "SDL2";
  if (header == "yaml.h") return "libyaml";
  if (header == "png.h") return "libpng";
  if (header.starts_with("libical/")) return "libical";
  if (header.starts_with("fontconfig/")) return "fontconfig";
  if (header.starts_with("X11/")) return "Xlib";
  if (header.starts_with("atk") || header.starts_with("gio/")) return "ATK";
  if (header.starts_with("emscripten")) return "Emscripten";
  // Catches everything not matched above, such as <sys/stat.h>. A newly used library needs its own
  // line before this one, or its headers count as POSIX.
  return "POSIX";
}

// What a folder's files include: each folder or library with the first place that includes it.
struct Included {
  std::map<std::string, std::string> folders;
  std::map<std::string, std::string> libraries;
  // Places of quoted includes that have no slash in their path.
  std::vector<std::string> without_folder;
};

Included scan(const std::string& folder) {
  Included found;
  // Allows spaces around the '#', but it must be the first thing on the line, so an include behind
  // // is not counted.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
    const std::string extension = entry.path().extension();
    if (extension != ".cpp" && extension != ".hpp" && extension != ".h") continue;
    std::ifstream file(entry.path());
    int number = 0;
    std::smatch m;
    for (std::string line; std::getline(file, line);) {
      ++number;
      if (!std::regex_search(line, m, include)) continue;
      const std::string place =
          fs::relative(entry.path(), root).string() + ":" + std::to_string(number);
      const std::string header = m[2];
      if (m[1] == "<") {
        // emplace keeps an entry that is already there, so the place told is the first one met in
        // the directory iterator's order, which is unspecified between files.
        if (std::string library = library_of(header); !library.empty())
          found.libraries.emplace(library, place);
      } else if (std::size_t slash = header.find('/'); slash == std::string::npos) {
        found.without_folder.push_back(place);
      } else if (std::string used = header.substr(0, slash); used != folder) {
        found.folders.emplace(used, place);
      }
    }
  }
  return found;
}

// Stops at the first match at any depth. Folders that hold only data or documents need no row.
bool has_sources(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path extension = entry.path().extension();
    if (extension == ".cpp" || extension == ".hpp") return true;
  }
  return false;
}

TEST(Layers, EveryFolderOfTheProgramHasARow) {
  const std::map<std::string, Row> rows = read_table();
  // Those that may include any folder, and the build's trees.
  const std::set<std::string> outside = {"tests", "bench", "fuzz", "soak", "window_soak"};
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename();
    // The order matters: has_sources iterates its argument, which throws for a plain file, so
    // is_directory is asked first.
    if (!entry.is_directory() || name.starts_with(".") || name.starts_with("build") ||
        outside.count(name) || !has_sources(entry.path()))
      continue;
    EXPECT_TRUE(rows.count(name)) << name << "/ has no row in README.md's layers' table";
  }
  // The other direction: a row must not outlive its folder, and each folder it names must have a
  // row itself.
  for (const auto& [folder, row] : rows) {
    EXPECT_TRUE(fs::is_directory(root / folder)) << folder << "/ has a row but no folder";
    for (const std::set<std::string>* used : {&row.includes, &row.links}) {
      for (const std::string& other : *used)
        EXPECT_TRUE(rows.count(other)) << folder << "/ uses " << other << "/, which has no row";
    }
  }
}

TEST(Layers, EachFolderIncludesWhatItsRowSays) {
  for (const auto& [folder, row] : read_table()) {
    const Included found = scan(folder);
    for (const auto& [used, place] : found.folders) {
      // Asked before the includes cell, so that an include of a folder listed as only linked gets
      // the more exact message.
      if (row.links.count(used)) {
        ADD_FAILURE() << place << ": " << folder << "/ includes " << used
                      << "/, which its row has among the folders it links without including";
      } else if (!row.includes.count(used)) {
        ADD_FAILURE() << place << ": " << folder << "/ includes " << used
                      << "/, which its row does not name";
      }
    }
    // The table has to be exact, not just wide enough: a name left in a row after its last include
    // has gone fails too.
    for (const std::string& used : row.includes) {
      EXPECT_TRUE(found.folders.count(used))
          << folder << "/'s row names " << used << "/, which it does not include";
    }
    for (const auto& [library, place] : found.libraries) {
      EXPECT_TRUE(row.libraries.count(library))
          << place << ": " << folder << "/ includes a header of " << library
          << ", which its row does not name";
    }
    for (const std::string& library : row.libraries) {
      EXPECT_TRUE(found.libraries.count(library))
          << folder << "/'s row names " << library << ", which it does not include";
    }
    for (const std::string& place : found.without_folder)
      ADD_FAILURE() << place << ": an include without its folder, which the build cannot find";
  }
}

TEST(Layers, TheRowsFormNoCycle) {
  const std::map<std::string, Row> rows = read_table();
  // Depth first; a folder met again while it is being visited closes a cycle, the first one found
  // is told.
  std::map<std::string, int> state;  // 1: being visited, 2: done
  std::vector<std::string> path;
  std::string cycle;
  // A std::function, because the lambda calls itself through the captured name.
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    // A folder not seen before reads as 0 here, since operator[] inserts it. Once a cycle is
    // recorded, every remaining visit returns at once, so the text is written only once.
    if (state[folder] == 2 || !cycle.empty()) return;
    if (state[folder] == 1) {
      // Starts at the earlier visit, leaving out the way that led there: with a using b, b using c
      // and c using b, path is a, b, c and the text is "b/ -> c/ -> b/".
      for (auto at = std::find(path.begin(), path.end(), folder); at != path.end(); ++at)
        cycle += *at + "/ -> ";
      cycle += folder + "/";
      return;
    }
    auto row = rows.find(folder);
    // A folder without a row has no edges to follow; EveryFolderOfTheProgramHasARow reports it.
    if (row == rows.end()) return;
    state[folder] = 1;
    path.push_back(folder);
    // Links count as edges just like includes, so a cycle closed by a link alone is found as well.
    for (const std::set<std::string>* used : {&row->second.includes, &row->second.links}) {
      for (const std::string& other : *used) visit(other);
    }
    path.pop_back();
    state[folder] = 2;
  };
  // Starts from every row, as no single folder need reach all the others; those already done
  // return at once.
  for (const auto& [folder, row] : rows) visit(folder);
  EXPECT_EQ(cycle, "") << "the layers' table has a cycle";
}

}  // namespace
