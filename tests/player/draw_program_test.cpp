// `guide` alone in a folder, without `guide-draw` beside it: the headless commands still run, and
// every command that draws fails with one line naming the missing program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/guide_run.hpp"
#include "support/temp_dir.hpp"

namespace {

const std::string data_dir = GUIDE_SOURCE_DIR "/tests/player/data";

class LoneGuide : public ::testing::Test {
 protected:
  LoneGuide() { std::filesystem::copy_file(GUIDE_BINARY, dir.path() / "guide"); }

  // The status; `last` keeps what the run printed.
  int guide(const std::string& arguments) {
    last = testing_support::run_in(data_dir, lone_guide + " " + arguments);
    return last.status;
  }

  testing_support::TempDir dir;
  // The copy, quoted for the shell.
  const std::string lone_guide = testing_support::shell_quoted((dir.path() / "guide").string());
  testing_support::GuideRun last;
};

TEST_F(LoneGuide, PlaysAndChecksAHeadlessSceneOnItsOwn) {
  EXPECT_EQ(guide("play ads.yaml"), 0);
  EXPECT_NE(last.out, "");
  EXPECT_EQ(guide("check ads.yaml"), 0);
  EXPECT_EQ(last.err, "");
}

TEST_F(LoneGuide, NamesTheMissingProgramForEveryCommandThatDraws) {
  std::string looks = dir.write("looks.yaml", "nodes:\n  - id: title\n    look: {text: Hello}\n");
  const std::string expected =
      "guide: cannot run " + (dir.path() / "guide-draw").string() + ": No such file or directory\n";
  for (std::string arguments :
       {std::string("shot ads.yaml --out x.png"), std::string("layout ads.yaml"),
        std::string("open ads.yaml"), std::string(""), std::string("ads.yaml"),
        "check '" + looks + "'"}) {
    EXPECT_EQ(guide(arguments), 2) << arguments;
    EXPECT_EQ(last.out, "") << arguments;
    EXPECT_EQ(last.err, expected) << arguments;
  }
}

}  // namespace
