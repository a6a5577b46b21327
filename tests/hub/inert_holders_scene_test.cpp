// A scene file that binds every inert holder loads, and running it changes nothing on screen.
#include <gtest/gtest.h>

#include <sstream>

#include "player/commands.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(InertHoldersScene, LoadsAndChangesNothingOnScreen) {
  testing_support::TempDir dir;
  // The dumps bracket five frames and a back key press, so a node changed by a hook makes the
  // second dump differ from the first.
  std::string script = dir.write("run.script", "dump\nframe 5\nback\ndump\n");
  std::istringstream no_input;
  std::ostringstream out;
  std::ostringstream err;
  int status = player::play(GUIDE_SOURCE_DIR "/tests/hub/data/inert_holders.yaml", script, no_input,
                            out, err);
  EXPECT_EQ(status, 0) << err.str();
  // Shown and hidden nodes are mixed, so a hook that showed or hid them all would still alter some
  // line.
  const std::string states =
      "texts shown\nweek_by_week hidden\nparental_care shown\nchildbirth hidden\n"
      "birth_control shown\nnewborn hidden\nbaby_development shown\nchild_health hidden\n"
      "banner hidden\n";
  EXPECT_EQ(out.str(), states + states) << "the same states before and after, and no log line";
  EXPECT_EQ(err.str(), "");
}

}  // namespace
