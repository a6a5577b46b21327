// The bundled guide through the real binary: `guide check` loads it and finds every reference
// that a controller expects bound, so it prints nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

TEST(BundledGuide, ChecksWithoutWarnings) {
  std::string command =
      "cd '" GUIDE_SOURCE_DIR "' && '" GUIDE_BINARY "' check content/guide.yaml 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  int raw = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;
  EXPECT_EQ(output, "");
}

}  // namespace
