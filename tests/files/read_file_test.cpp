// Whole-file reads that never wait and never take a read error for the end of the file.
#include "files/read_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/temp_dir.hpp"

namespace {

// The bytes read, or the reason they were not.
std::string outcome(const std::string& path, std::size_t max_bytes) {
  try {
    return files::read_regular_file(path, max_bytes);
  } catch (const files::ReadError& problem) {
    return std::string("error: ") + problem.what();
  }
}

TEST(ReadRegularFile, ReadsUpToOneBytePastTheLimitAndRefusesWhatIsNoRegularFile) {
  testing_support::TempDir dir;
  const std::string pipe = (dir.path() / "pipe").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::string what, path;
    std::size_t max_bytes;
    std::string outcome;
  } cases[] = {
      {"a file within its limit", dir.write("a", "abc"), 3, "abc"},
      {"a file past it", dir.write("b", "abcdef"), 3, "abcd"},
      {"an empty file", dir.write("c", ""), 3, ""},
      {"a named pipe, with no writer", pipe, 3, "error: not a regular file"},
      {"a directory", dir.path().string(), 3, "error: not a regular file"},
      {"a device", "/dev/zero", 3, "error: not a regular file"},
      {"a missing file", (dir.path() / "none").string(), 3, "error: No such file or directory"},
      // A regular file whose first read fails: not an empty file.
      {"/proc/self/mem", "/proc/self/mem", 3, "error: Input/output error"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(c.path, c.max_bytes), c.outcome) << c.what;
}

}  // namespace
