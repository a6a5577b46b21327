// Plays the sample scene with its script through the real binary: the typical road through the
// guide, from launch to the quit prompt's yes button.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/guide_run.hpp"

namespace {

using testing_support::GuideRun;

// Runs guide with `arguments` in the source directory; standard error joins standard output.
GuideRun guide(const std::string& arguments) {
  return testing_support::run_in(GUIDE_SOURCE_DIR, testing_support::guide_binary + " " + arguments,
                                 "/dev/null", true);
}

TEST(TypicalRoad, PlaysFromLaunchToQuit) {
  GuideRun run = guide("play examples/guide.yaml examples/typical-road.script");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            // Launch: the ad manager sets up the bridge, the hub asks for the banner.
            "ads: init \"sample-banner-unit\" \"sample-interstitial-unit\"\n"
            "ads: load\n"
            "ads: banner 320x50 at 8 margin 5 \"defaultBanner\"\n"
            "info: Bannerrrrrrrrrrrrrrrrrrrr\n"
            // Home: one interstitial request, shown because one is ready.
            "ads: load\n"
            "ads: ready? yes\n"
            "ads: show\n"
            // The quit prompt's yes button.
            "quit 0\n");
}

TEST(TypicalRoad, SampleSceneBindsEverythingItUses) {
  GuideRun run = guide("check examples/guide.yaml");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "") << "no warnings";
}

}  // namespace
