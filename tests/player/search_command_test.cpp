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
  EXPECT_NE(lines[0][2].find("[Pre-eclampsia]"), std::string::npos) << lines[0][2];
}

TEST(SearchCommand, NothingFoundIsNoLinesAndSuccess) {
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
