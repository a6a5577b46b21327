// The details file on the disk: saved whole or not at all, a kill at any step of a save leaves
// the old file or the new one, an unreadable file is moved aside and never lost, and a folder
// that cannot be written leaves the details held for the run.
#include "store/details_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "store/details_format.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

scene::Date day(int y, unsigned m, unsigned d) {
  return scene::Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}
const scene::Details old_details{day(2027, 8, 4), true};
const scene::Details new_details{day(2027, 9, 30), false};

// Real calls, but the `fail_at`-th call counted from the first (1-based) fails with `error`, or
// runs `instead` in its place.
class FaultyOps final : public store::FileOps {
 public:
  int fail_at = 0;
  int error = EIO;
  std::function<void()> instead;
  int calls = 0;

  int open(const char* p, int f, mode_t m) override { return step() ? FileOps::open(p, f, m) : -1; }
  ssize_t read(int fd, void* b, std::size_t n) override {
    return step() ? FileOps::read(fd, b, n) : -1;
  }
  ssize_t write(int fd, const void* d, std::size_t n) override {
    return step() ? FileOps::write(fd, d, n) : -1;
  }
  int fsync(int fd) override { return step() ? FileOps::fsync(fd) : -1; }
  int close(int fd) override {
    if (step()) return FileOps::close(fd);
    FileOps::close(fd);
    return -1;
  }
  int rename(const char* a, const char* b) override { return step() ? FileOps::rename(a, b) : -1; }
  int unlink(const char* p) override { return step() ? FileOps::unlink(p) : -1; }
  int mkdir(const char* p, mode_t m) override { return FileOps::mkdir(p, m); }

 private:
  bool step() {
    if (++calls != fail_at) return true;
    if (instead) instead();
    errno = error;
    return false;
  }
};

class DetailsFileTest : public ::testing::Test {
 protected:
  std::string folder() const { return (dir.path() / "guide").string(); }
  std::string file() const { return folder() + "/details"; }
  void write_file(const std::string& text) const {
    fs::create_directories(folder());
    std::ofstream(file()) << text;
  }
  std::string read(const std::string& path) const {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder())) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }

  TempDir dir;
};

TEST_F(DetailsFileTest, AFreshFolderIsMadeAndASaveReadsBackInTheNextRun) {
  {
    store::DetailsFile details(folder());
    EXPECT_FALSE(details.details());
    EXPECT_EQ(details.notice(), "");
    EXPECT_TRUE(details.save(old_details));
  }
  EXPECT_EQ(names(), std::vector<std::string>{"details"}) << "no temporary file left behind";
  store::DetailsFile again(folder());
  EXPECT_EQ(again.details(), old_details);
  EXPECT_TRUE(again.forget());
  EXPECT_FALSE(store::DetailsFile(folder()).details());
  EXPECT_TRUE(names().empty());
}

TEST_F(DetailsFileTest, AnUnreadableFileIsMovedAsideUnderANewNameAndToldOnce) {
  const std::string truncated = store::format_details(old_details).substr(0, 40);
  write_file(truncated);
  std::ofstream(folder() + "/details.unreadable-1") << "an earlier one";
  store::DetailsFile details(folder());
  EXPECT_FALSE(details.details());
  EXPECT_EQ(details.notice(),
            "Your saved details could not be read (the file ends in the middle of a line), so "
            "the guide starts without them. The file is kept as " +
                folder() + "/details.unreadable-2.");
  EXPECT_EQ(read(folder() + "/details.unreadable-2"), truncated);
  EXPECT_EQ(read(folder() + "/details.unreadable-1"), "an earlier one");
  EXPECT_TRUE(details.save(new_details));
  store::DetailsFile next(folder());
  EXPECT_EQ(next.details(), new_details);
  EXPECT_EQ(next.notice(), "") << "said once only";
}

// A named pipe where the file goes: the start does not wait for a writer that never comes.
TEST_F(DetailsFileTest, APipeInPlaceOfTheFileIsSetAsideWithoutWaiting) {
  fs::create_directories(folder());
  ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
  store::DetailsFile details(folder());
  EXPECT_FALSE(details.details());
  EXPECT_NE(details.notice().find("details.unreadable-1"), std::string::npos) << details.notice();
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(DetailsFileTest, AFutureVersionAndGarbageAreSetAsideToo) {
  for (const std::string& text :
       {std::string("version: 9\ndue_date: 2027-08-04\nfirst_baby: true\n"),
        std::string("\0\x01\xff garbage", 11)}) {
    fs::remove_all(folder());
    write_file(text);
    store::DetailsFile details(folder());
    EXPECT_FALSE(details.details());
    EXPECT_NE(details.notice().find("could not be read"), std::string::npos);
    EXPECT_EQ(read(folder() + "/details.unreadable-1"), text);
    EXPECT_FALSE(fs::exists(file()));
  }
}

TEST_F(DetailsFileTest, AFolderThatCannotBeWrittenKeepsTheDetailsForTheRunAndSaysSo) {
  FaultyOps ops;
  ops.error = EROFS;
  ops.fail_at = 2;  // the details are missing (1), then the folder refuses a new file
  store::DetailsFile details(folder(), ops);
  EXPECT_EQ(details.notice(), "Your details cannot be saved in " + folder() +
                                  " (Read-only file system), so the guide will forget them when "
                                  "it closes.");
  EXPECT_FALSE(details.keeps());
  EXPECT_FALSE(details.save(new_details));
  EXPECT_EQ(details.details(), new_details);
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(DetailsFileTest, AReadOnlyFolderOnTheDisk) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::create_directories(folder());
  std::ofstream(file()) << store::format_details(old_details);
  chmod(folder().c_str(), 0500);
  store::DetailsFile details(folder());
  EXPECT_EQ(details.details(), old_details);
  EXPECT_NE(details.notice().find("cannot be saved"), std::string::npos);
  EXPECT_FALSE(details.save(new_details));
  chmod(folder().c_str(), 0700);
  EXPECT_EQ(store::DetailsFile(folder()).details(), old_details);
}

TEST_F(DetailsFileTest, ABadFileThatCannotBeMovedIsNeverSavedOver) {
  write_file("garbage\n");
  FaultyOps ops;
  ops.error = EACCES;
  // The read takes an open, reads and a close; the fifth call reserves the new name.
  ops.fail_at = 5;
  store::DetailsFile details(folder(), ops);
  EXPECT_NE(details.notice().find("could not be moved aside"), std::string::npos)
      << details.notice();
  EXPECT_FALSE(details.save(new_details));
  EXPECT_EQ(read(file()), "garbage\n");
}

// Counts the calls of one save, so that the tests below can stop or fail it at each of them.
int calls_of_a_save(const std::string& folder) {
  FaultyOps counting;
  store::DetailsFile details(folder, counting);
  const int before = counting.calls;
  details.save(new_details);
  return counting.calls - before;
}

TEST_F(DetailsFileTest, AFailureAtAnyStepOfASaveLeavesTheOldFileWhole) {
  write_file(store::format_details(old_details));
  const int steps = calls_of_a_save(folder());
  ASSERT_GE(steps, 7) << "open, write, fsync, close, rename, and the folder's open, fsync";
  for (int k = 1; k <= steps; ++k) {
    write_file(store::format_details(old_details));
    FaultyOps ops;
    ops.error = ENOSPC;
    store::DetailsFile details(folder(), ops);
    ops.fail_at = ops.calls + k;
    const bool saved = details.save(new_details);
    const std::string on_disk = read(file());
    // Up to the rename the old file stays; a failure after it (flushing the folder) reports the
    // save as failed, with the new file in place.
    EXPECT_TRUE(on_disk == store::format_details(old_details) ||
                on_disk == store::format_details(new_details))
        << "step " << k;
    if (on_disk == store::format_details(old_details)) {
      EXPECT_FALSE(saved) << "step " << k;
    }
    EXPECT_FALSE(fs::exists(folder() + "/details.new")) << "step " << k;
  }
}

// A first save that fails at any step, then "forget": a forget that says it worked leaves no file,
// also when the save failed only after its file was in place.
TEST_F(DetailsFileTest, AForgetAfterAFailedFirstSaveLeavesNoFile) {
  fs::create_directories(folder());
  const int steps = calls_of_a_save(folder());
  for (int k = 1; k <= steps; ++k) {
    fs::remove(file());
    FaultyOps ops;
    store::DetailsFile details(folder(), ops);
    ops.fail_at = ops.calls + k;
    details.save(new_details);
    ops.fail_at = 0;
    if (details.forget()) {
      EXPECT_FALSE(fs::exists(file())) << "step " << k;
    }
  }
}

TEST_F(DetailsFileTest, AFullDiskMidWriteLeavesTheOldFile) {
  write_file(store::format_details(old_details));
  FaultyOps ops;
  store::DetailsFile details(folder(), ops);
  ops.error = ENOSPC;
  ops.fail_at = ops.calls + 2;  // the temporary file opens, then its write finds no room
  EXPECT_FALSE(details.save(new_details));
  EXPECT_EQ(read(file()), store::format_details(old_details));
  EXPECT_EQ(names(), std::vector<std::string>{"details"});
}

TEST_F(DetailsFileTest, AKillAtEveryStepOfASaveLeavesTheOldFileOrTheNew) {
  write_file(store::format_details(old_details));
  const int steps = calls_of_a_save(folder());
  for (int k = 1; k <= steps + 1; ++k) {
    write_file(store::format_details(old_details));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FaultyOps ops;
      store::DetailsFile details(folder(), ops);
      ops.fail_at = ops.calls + k;
      ops.instead = [] { _exit(9); };
      details.save(new_details);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), k <= steps ? 9 : 0) << "step " << k;
    store::DetailsFile after(folder());
    EXPECT_EQ(after.notice(), "") << "step " << k;
    ASSERT_TRUE(after.details()) << "step " << k;
    EXPECT_TRUE(*after.details() == old_details || *after.details() == new_details) << "step " << k;
    if (k == steps + 1) {
      EXPECT_EQ(*after.details(), new_details);
    }
  }
}

}  // namespace
