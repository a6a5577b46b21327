// The drawing commands on bad image and font files, through the real binary: exit status 2, one
// line naming the file (with the image key's place), no picture written and no window opened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/guide_run.hpp"
#include "support/temp_dir.hpp"

namespace {

using Result = testing_support::GuideRun;

class BadFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // A good PNG made by the binary itself, to cut short below.
    dir.write("plain.yaml", "nodes:\n  - id: root\n    look: {fill: \"#336699\"}\n");
    ASSERT_EQ(guide("shot plain.yaml --out good.png --size 120x120").status, 0);
    std::ifstream in(dir.path() / "good.png", std::ios::binary);
    good_png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_GT(good_png.size(), 100u);
    dir.write("scene.yaml",
              "nodes:\n  - id: root\n    look: {layout: column}\n    children:\n"
              "      - id: pic\n        look: {image: pic.png}\n");
  }
  // Each run is bounded: a decoder stuck on a file must fail the test, not hang it.
  Result guide(const std::string& arguments) {
    return testing_support::run_in(
        dir.path().string(),
        "SDL_VIDEODRIVER=dummy timeout 20 " + testing_support::guide_binary + " " + arguments);
  }
  void picture(const std::string& bytes) {
    std::ofstream(dir.path() / "pic.png", std::ios::binary) << bytes;
  }

  testing_support::TempDir dir;
  std::string good_png;
};

TEST_F(BadFiles, ImagesThatAreNotWholePngsStopShotAndOpen) {
  struct Case {
    std::string name, bytes, reason;
  } cases[] = {
      {"cut in its header chunk", good_png.substr(0, 20), "the PNG file is truncated"},
      {"cut after 60 bytes", good_png.substr(0, 60), "the PNG file is truncated"},
      {"cut before its end", good_png.substr(0, good_png.size() - 1), "the PNG file is truncated"},
      {"text", "not an image\n", "not a PNG file"},
  };
  for (const Case& c : cases) {
    picture(c.bytes);
    for (const std::string command : {"shot scene.yaml --out shot.png", "open scene.yaml"}) {
      Result r = guide(command);
      EXPECT_EQ(r.status, 2) << c.name << ", " << command;
      EXPECT_TRUE(r.err.starts_with("scene.yaml:6:23: cannot read image '")) << r.err;
      EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.name << ": " << r.err;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
      EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png"));
    }
  }
  picture(good_png);
  EXPECT_EQ(guide("shot scene.yaml --out shot.png").status, 0);
}

TEST_F(BadFiles, AFontThatIsNoFontStopsShotAndOpen) {
  picture(good_png);
  dir.write("font.ttf", "not a font\n");
  for (const std::string command : {"shot scene.yaml --out shot.png", "open scene.yaml"}) {
    Result r = guide(command + " --font font.ttf");
    EXPECT_EQ(r.status, 2) << command;
    EXPECT_EQ(r.err.substr(0, r.err.find(':')), "font.ttf") << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
}

// `--out` naming a named pipe hung for ever, waiting for a reader.
TEST_F(BadFiles, AnOutThatIsNoRegularFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo((dir.path() / "pipe.png").c_str(), 0600), 0);
  Result r = guide("shot plain.yaml --out pipe.png");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "pipe.png: cannot write the image: not a regular file\n");
  EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "pipe.png"));
}

}  // namespace
