// The bundled guide through the real binary: `guide check` loads it and finds every reference
// that a controller expects bound, so it prints nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/guide_run.hpp"

namespace {

TEST(BundledGuide, ChecksWithoutWarnings) {
  testing_support::GuideRun run = testing_support::run_in(
      GUIDE_SOURCE_DIR, testing_support::guide_binary + " check content/guide.yaml", "/dev/null",
      true);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, "");
}

}  // namespace
