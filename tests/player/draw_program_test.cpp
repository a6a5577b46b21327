// `guide` alone in a folder, without `guide-draw` beside it: the headless commands still run, and
// every command that draws fails with one line naming the missing program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.hpp"

namespace {

const std::string data_dir = GUIDE_SOURCE_DIR "/tests/player/data";

class LoneGuide : public ::testing::Test {
 protected:
  LoneGuide() { std::filesystem::copy_file(GUIDE_BINARY, dir.path() / "guide"); }

  int guide(const std::string& arguments) {
    std::string command = "cd '" + data_dir + "' && '" + (dir.path() / "guide").string() + "' " +
                          arguments + " </dev/null >'" + (dir.path() / "out").string() + "' 2>'" +
                          (dir.path() / "err").string() + "'";
    int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw)) << command;
    return WEXITSTATUS(raw);
  }

  testing_support::TempDir dir;
};

TEST_F(LoneGuide, PlaysAndChecksAHeadlessSceneOnItsOwn) {
  EXPECT_EQ(guide("play ads.yaml"), 0);
  EXPECT_NE(dir.read("out"), "");
  EXPECT_EQ(guide("check ads.yaml"), 0);
  EXPECT_EQ(dir.read("err"), "");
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
    EXPECT_EQ(dir.read("out"), "") << arguments;
    EXPECT_EQ(dir.read("err"), expected) << arguments;
  }
}

}  // namespace
