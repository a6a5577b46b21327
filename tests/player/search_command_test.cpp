// `guide search` as a terminal runs it: its lines, their fields and its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/guide_run.hpp"
#include "support/many_menus.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_support::guide_binary;
using testing_support::run_in;

// Splits the output into lines and each line at its tabs. An empty field in the middle is kept,
// but one after the last tab is lost, so a line with an empty last field comes out one field
// short.
std::vector<std::vector<std::string>> lines_of(const std::string& out) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream f(line);
    for (std::string field; std::getline(f, field, '\t');) fields.push_back(field);
    lines.push_back(fields);
  }
  return lines;
}

TEST(SearchCommand, PrintsIdTitleAndSnippetBestFirst) {
  auto r = run_in(GUIDE_SOURCE_DIR, guide_binary + " search content/guide.yaml Pre Eclampsia");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  auto lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 2u);
  for (const auto& fields : lines) ASSERT_EQ(fields.size(), 3u) << r.out;
  EXPECT_EQ(lines[0][0], "signs_symptoms_panel");
  EXPECT_EQ(lines[0][1], "Signs and symptoms");
  // Its help line, whole, with where it sends the reader.
  EXPECT_TRUE(lines[0][2].starts_with("• Signs of [pre-eclampsia]")) << lines[0][2];
  EXPECT_TRUE(lines[0][2].ends_with("call your maternity unit now.")) << lines[0][2];
}

// Every page found, however many; `--limit` keeps the first.
TEST(SearchCommand, PrintsEveryResultUnlessLimited) {
  auto all =
      lines_of(run_in(GUIDE_SOURCE_DIR, guide_binary + " search content/guide.yaml baby").out);
  EXPECT_GT(all.size(), 40u);
  for (const char* limit : {"--limit 3", "--limit=3"}) {
    auto r =
        run_in(GUIDE_SOURCE_DIR, guide_binary + " search content/guide.yaml " + limit + " baby");
    EXPECT_EQ(r.status, 0) << limit;
    auto first = lines_of(r.out);
    ASSERT_EQ(first.size(), 3u) << limit;
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], all[i]) << limit;
  }
  for (const char* limit : {"--limit 0", "--limit x", "--limit -1", "--limit"}) {
    auto r = run_in(GUIDE_SOURCE_DIR, guide_binary + " search content/guide.yaml baby " + limit);
    EXPECT_EQ(r.status, 2) << limit;
    EXPECT_EQ(r.out, "") << limit;
    EXPECT_TRUE(r.err.starts_with("guide: --limit ")) << r.err;
  }
}

// A word that no page holds is corrected, and the first line says to what, escaped like every
// value; the words searched for keep the rest of the query as typed.
TEST(SearchCommand, SaysWhatWasCorrected) {
  auto r = run_in(GUIDE_SOURCE_DIR, guide_binary +
                                        " search content/guide.yaml can baby have diarea "
                                        "\"$(printf 'now\033[31m')\"");
  EXPECT_EQ(r.status, 0);
  auto lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[0], std::vector<std::string>{"corrected: can baby have diarrhoea now\\x1b[31m"});
  EXPECT_EQ(lines[1][0], "child_health_panel");
  // Words that pages hold, or that stand for theirs, are left as they are.
  for (const char* words : {"twins", "labor", "croup"}) {
    auto plain = run_in(GUIDE_SOURCE_DIR, guide_binary + " search content/guide.yaml " + words);
    EXPECT_EQ(plain.out.find("corrected:"), std::string::npos) << words;
  }
}

TEST(SearchCommand, NothingFoundIsNoLinesAndSuccess) {
  // The inner single quotes are for the shell, which would otherwise act on `;`, `#` and the
  // backslash itself. The empty entry gives no search word at all.
  for (const char* words : {"xqzvw", "", "'?!'", "'\\'", "'; #'"}) {
    auto r = run_in(GUIDE_SOURCE_DIR, guide_binary + " search content/guide.yaml " + words);
    EXPECT_EQ(r.status, 0) << words;
    EXPECT_EQ(r.out, "") << words;
    EXPECT_EQ(r.err, "") << words;
  }
}

// The pages found before the walk ran out are searched, and a line says where it stopped.
TEST(SearchCommand, AWalkThatRunsOutSaysSo) {
  testing_support::TempDir dir;
  dir.write("menus.yaml", testing_support::many_menus_scene(16, 250));
  auto r = run_in(dir.path().string(), guide_binary + " search menus.yaml c");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.err.starts_with("guide: search: the walk of taps stopped short at its budget, "))
      << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_TRUE(r.out.starts_with("first0\tc\t")) << r.out;
}

TEST(SearchCommand, ASceneThatDoesNotLoadIsAnError) {
  testing_support::TempDir dir;
  // The unknown key is on the third line, which the error must name.
  dir.write("bad.yaml", "nodes:\n  - id: a\n    oops: 1\n");
  auto r = run_in(dir.path().string(), guide_binary + " search bad.yaml labour");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.err.starts_with("bad.yaml:3:")) << r.err;
  r = run_in(dir.path().string(), guide_binary + " search");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("usage:"), std::string::npos);
}

}  // namespace
