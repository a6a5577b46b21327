// The details file on the disk: saved whole or not at all, a kill at any step of a save leaves
// the old file or the new one, an unreadable file is moved aside and never lost, and a folder
// that cannot be written leaves the details held for the run.
#include "store/details_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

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
std::string text_of(const scene::Details& details) { return store::format_details({details, {}}); }

// Real calls, but the `fail_at`-th call counted from the first (1-based) fails with `error`, or
// runs `instead` in its place; `before` runs ahead of every call, with its name and path (another
// guide's turn between two calls); and every call on a path under `denied` fails with EACCES, as
// in a folder that cannot be entered.
class FaultyOps final : public files::FileOps {
 public:
  int fail_at = 0;
  int error = EIO;
  std::function<void()> instead;
  std::function<void(std::string_view call, const char* path)> before;
  std::string denied;
  int calls = 0;

  int open(const char* p, int f, mode_t m) override {
    return step("open", p) ? FileOps::open(p, f, m) : -1;
  }
  ssize_t read(int fd, void* b, std::size_t n) override {
    return step("read") ? FileOps::read(fd, b, n) : -1;
  }
  ssize_t write(int fd, const void* d, std::size_t n) override {
    return step("write") ? FileOps::write(fd, d, n) : -1;
  }
  int fsync(int fd) override { return step("fsync") ? FileOps::fsync(fd) : -1; }
  int close(int fd) override {
    if (step("close")) return FileOps::close(fd);
    FileOps::close(fd);
    return -1;
  }
  int rename(const char* a, const char* b) override {
    return step("rename", a) ? FileOps::rename(a, b) : -1;
  }
  int unlink(const char* p) override { return step("unlink", p) ? FileOps::unlink(p) : -1; }
  int mkdir(const char* p, mode_t m) override { return FileOps::mkdir(p, m); }
  int stat(const char* p, struct stat* s) override {
    return step("stat", p) ? FileOps::stat(p, s) : -1;
  }

 private:
  bool step(std::string_view call, const char* path = "") {
    if (before) before(call, path);
    if (!denied.empty() && std::string_view(path).starts_with(denied)) {
      errno = EACCES;
      return false;
    }
    if (++calls != fail_at) return true;
    if (instead) instead();
    errno = error;
    return false;
  }
};

// A `before` that runs `turn` once, ahead of the first call named `call`.
auto once_before(std::string call, std::function<void()> turn) {
  return [call, turn, done = false](std::string_view name, const char*) mutable {
    if (done || name != call) return;
    done = true;
    turn();
  };
}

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
  const std::string truncated = text_of(old_details).substr(0, 40);
  write_file(truncated);
  std::ofstream(folder() + "/details.unreadable-1") << "an earlier one";
  store::DetailsFile details(folder());
  EXPECT_FALSE(details.details());
  EXPECT_EQ(details.notice(),
            "Your saved details could not be read (the file ends in the middle of a line), so "
            "the guide starts without them. The file is kept as " +
                folder() + "/details.unreadable-2.");
  EXPECT_EQ(details.trouble(),
            (scene::StoreTrouble{.unreadable = true,
                                 .fault = "the file ends in the middle of a line",
                                 .kept_as = folder() + "/details.unreadable-2"}));
  EXPECT_EQ(read(folder() + "/details.unreadable-2"), truncated);
  EXPECT_EQ(read(folder() + "/details.unreadable-1"), "an earlier one");
  EXPECT_TRUE(details.save(new_details));
  store::DetailsFile next(folder());
  EXPECT_EQ(next.details(), new_details);
  EXPECT_EQ(next.notice(), "") << "said once only";
}

// A file that an earlier guide wrote: its details are kept as they were when the tools save, and
// a forget then removes both.
TEST_F(DetailsFileTest, AFileOfTheFirstVersionIsCarriedOverByTheToolsAndForgottenWithThem) {
  write_file(
      "# Your details for the pregnancy and baby guide. They stay on this device.\n"
      "version: 1\ndue_date: 2027-08-04\nfirst_baby: true\n");
  scene::ReaderTools tools;
  tools.numbers.unit = "0123 456789";
  tools.ticked = {"bag_her_notes"};
  {
    store::DetailsFile details(folder());
    EXPECT_EQ(details.notice(), "");
    EXPECT_EQ(details.details(), old_details);
    EXPECT_TRUE(details.save_tools(tools));
  }
  EXPECT_EQ(read(file()), store::format_details({old_details, tools}));
  store::DetailsFile again(folder());
  EXPECT_EQ(again.details(), old_details);
  EXPECT_EQ(again.tools(), tools);
  EXPECT_TRUE(again.forget());
  EXPECT_EQ(again.tools(), scene::ReaderTools{});
  EXPECT_FALSE(fs::exists(file()));
  store::DetailsFile after(folder());
  EXPECT_FALSE(after.details());
  EXPECT_EQ(after.tools(), scene::ReaderTools{});
}

// A file of the second version, which knew nothing of an ended pregnancy: ending it keeps all
// the file held and adds the end, which the next run reads back; a forget then removes it all.
TEST_F(DetailsFileTest, AnEndedPregnancyIsKeptOverAFileOfTheSecondVersionAndForgottenWithIt) {
  write_file(
      "version: 2\ndue_date: 2027-08-04\nfirst_baby: true\nunit_phone: 0123 456789\n"
      "ticked: bag_her_notes\n");
  scene::Details ended = old_details;
  ended.ended = true;
  {
    store::DetailsFile details(folder());
    EXPECT_EQ(details.notice(), "");
    ASSERT_EQ(details.details(), old_details);
    EXPECT_TRUE(details.save(ended));
  }
  EXPECT_EQ(read(file()),
            "# Your details for the pregnancy and baby guide. They stay on this device.\n"
            "version: 3\ndue_date: 2027-08-04\nfirst_baby: true\npregnancy_ended: true\n"
            "unit_phone: 0123 456789\nticked: bag_her_notes\n");
  store::DetailsFile again(folder());
  EXPECT_EQ(again.details(), ended);
  EXPECT_EQ(again.tools().numbers.unit, "0123 456789");
  EXPECT_TRUE(again.forget());
  EXPECT_TRUE(names().empty());
}

// Letting go of the details alone (an undone first save) keeps the tools' file, and leaves no
// file once nothing is left.
TEST_F(DetailsFileTest, DroppingTheDetailsKeepsTheToolsAndRemovesAnEmptyFile) {
  scene::ReaderTools tools;
  tools.numbers.gp = "0123 456789";
  {
    store::DetailsFile details(folder());
    EXPECT_TRUE(details.save(old_details));
    EXPECT_TRUE(details.save_tools(tools));
    EXPECT_TRUE(details.drop_details());
  }
  EXPECT_EQ(read(file()), store::format_details({std::nullopt, tools}));
  store::DetailsFile again(folder());
  EXPECT_FALSE(again.details());
  EXPECT_EQ(again.tools(), tools);
  EXPECT_TRUE(again.save_tools({}));
  EXPECT_TRUE(again.save(new_details));
  EXPECT_TRUE(again.drop_details());
  EXPECT_TRUE(names().empty());
}

// A named pipe where the file goes: the start does not wait for a writer that never comes. A link
// to itself cannot be opened either: both are set aside.
TEST_F(DetailsFileTest, APipeOrALinkLoopInPlaceOfTheFileIsSetAsideWithoutWaiting) {
  for (bool pipe : {true, false}) {
    fs::remove_all(folder());
    fs::create_directories(folder());
    if (pipe) {
      ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
    } else {
      fs::create_symlink("details", file());
    }
    store::DetailsFile details(folder());
    EXPECT_FALSE(details.details());
    EXPECT_NE(details.notice().find("details.unreadable-1"), std::string::npos) << details.notice();
    EXPECT_FALSE(fs::exists(fs::symlink_status(file()))) << pipe;
    EXPECT_TRUE(details.keeps()) << pipe;
  }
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
  ops.fail_at = 2;  // the details are missing (1), then the probe of a new file fails
  store::DetailsFile details(folder(), ops);
  EXPECT_EQ(details.notice(), "Your details cannot be saved in " + folder() +
                                  " (Read-only file system), so the guide will forget them when "
                                  "it closes.");
  EXPECT_EQ(details.trouble(),
            (scene::StoreTrouble{
                .not_kept = true, .folder = folder(), .reason = "Read-only file system"}));
  EXPECT_FALSE(details.keeps());
  EXPECT_FALSE(details.save(new_details));
  EXPECT_EQ(details.details(), new_details);
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(DetailsFileTest, AReadOnlyFolderOnTheDisk) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::create_directories(folder());
  std::ofstream(file()) << text_of(old_details);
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
  write_file(text_of(old_details));
  const int steps = calls_of_a_save(folder());
  ASSERT_GE(steps, 8) << "stat, open, write, fsync, close, rename, and the folder's open, fsync";
  for (int k = 1; k <= steps; ++k) {
    write_file(text_of(old_details));
    FaultyOps ops;
    ops.error = ENOSPC;
    store::DetailsFile details(folder(), ops);
    ops.fail_at = ops.calls + k;
    const bool saved = details.save(new_details);
    const std::string on_disk = read(file());
    // Up to the rename the old file stays; a failure after it (flushing the folder) leaves the
    // new file in place, which is saved.
    EXPECT_TRUE(on_disk == text_of(old_details) || on_disk == text_of(new_details)) << "step " << k;
    EXPECT_EQ(saved, on_disk == text_of(new_details)) << "step " << k;
    EXPECT_EQ(names(), std::vector<std::string>{"details"}) << "step " << k;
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
  write_file(text_of(old_details));
  FaultyOps ops;
  store::DetailsFile details(folder(), ops);
  ops.error = ENOSPC;
  // The file is read again and the temporary file opens, then its write finds no room.
  ops.before = once_before("write", [&] { ops.fail_at = ops.calls + 1; });
  EXPECT_FALSE(details.save(new_details));
  EXPECT_EQ(read(file()), text_of(old_details));
  EXPECT_EQ(names(), std::vector<std::string>{"details"});
}

TEST_F(DetailsFileTest, AKillAtEveryStepOfASaveLeavesTheOldFileOrTheNew) {
  write_file(text_of(old_details));
  const int steps = calls_of_a_save(folder());
  for (int k = 1; k <= steps + 1; ++k) {
    write_file(text_of(old_details));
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

// Two guides open on one folder (two windows, or a window and a local browser build): while one
// saves, the other starts, or saves too, between any two of the first's calls. Each save is
// whole, and the one that renames later is the file left.
TEST_F(DetailsFileTest, TwoGuidesSavingInTurnEachLeaveAWholeFile) {
  const scene::Details other_details{day(2027, 10, 1), true};
  struct Case {
    const char* what;
    const char* during;  // the first guide's call that the second one's turn comes before
    bool second_saves;   // else it starts
  } cases[] = {
      {"a start during the write", "write", false},
      {"a start during the flush", "fsync", false},
      {"a start just before the rename", "rename", false},
      {"a save during the write", "write", true},
      {"a save during the flush", "fsync", true},
      {"a save just before the rename", "rename", true},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder());
    write_file(text_of(old_details));
    FaultyOps ops;
    store::DetailsFile first(folder(), ops);
    std::optional<store::DetailsFile> second;
    if (c.second_saves) second.emplace(folder());
    bool second_saved = true;
    ops.before = once_before(c.during, [&] {
      if (c.second_saves) {
        second_saved = second->save(other_details);
      } else {
        second.emplace(folder());
      }
    });
    EXPECT_TRUE(first.save(new_details)) << c.what;
    EXPECT_TRUE(second_saved) << c.what;
    EXPECT_EQ(second->notice(), "") << c.what;
    EXPECT_TRUE(second->keeps()) << c.what;
    EXPECT_EQ(read(file()), text_of(new_details)) << c.what;
    EXPECT_EQ(names(), std::vector<std::string>{"details"}) << c.what;
  }
}

// Two guides open at once, each saving what the reader did in it: the second's save keeps what
// the first saved meanwhile, key by key and list item by item, and a change both made is the
// later one's.
TEST_F(DetailsFileTest, TwoGuidesOpenAtOnceKeepWhatEachSaved) {
  using Change = std::function<void(store::DetailsFile&)>;
  auto tools_with = [](std::function<void(scene::ReaderTools&)> edit) {
    return [edit](store::DetailsFile& guide) {
      scene::ReaderTools tools = guide.tools();
      edit(tools);
      EXPECT_TRUE(guide.save_tools(tools));
    };
  };
  auto tick = [&](const char* id) {
    return tools_with([id](scene::ReaderTools& t) {
      t.ticked.push_back(id);
      std::sort(t.ticked.begin(), t.ticked.end());
    });
  };
  auto untick = [&](const char* id) {
    return tools_with([id](scene::ReaderTools& t) { std::erase(t.ticked, id); });
  };
  auto unit = [&](const char* number) {
    return tools_with([number](scene::ReaderTools& t) { t.numbers.unit = number; });
  };
  const scene::Contraction contraction{
      std::chrono::sys_days{day(2027, 8, 1)} + std::chrono::hours{10}, std::chrono::seconds{55}};
  const Change timed =
      tools_with([&](scene::ReaderTools& t) { t.contractions.push_back(contraction); });
  auto due = [](scene::Details d) {
    return [d](store::DetailsFile& g) { EXPECT_TRUE(g.save(d)); };
  };
  const Change forget = [](store::DetailsFile& g) { EXPECT_TRUE(g.forget()); };
  const Change undo = [](store::DetailsFile& g) { EXPECT_TRUE(g.drop_details()); };

  scene::ReaderTools ticked_a;
  ticked_a.ticked = {"bag_a"};
  struct Case {
    const char* what;
    store::Kept at_start;
    Change first, second;
    std::function<void(store::Kept&)> expect;
  } cases[] = {
      {"a number, then a due date",
       {old_details, {}},
       unit("0123 456789"),
       due(new_details),
       [](store::Kept& k) {
         k.details = new_details;
         k.tools.numbers.unit = "0123 456789";
       }},
      {"a contraction timed, then a tick",
       {old_details, {}},
       timed,
       tick("bag_b"),
       [&](store::Kept& k) {
         k.details = old_details;
         k.tools.contractions = {contraction};
         k.tools.ticked = {"bag_b"};
       }},
      {"a tick in each",
       {old_details, ticked_a},
       tick("bag_b"),
       tick("bag_c"),
       [](store::Kept& k) {
         k.details = old_details;
         k.tools.ticked = {"bag_a", "bag_b", "bag_c"};
       }},
      {"an untick, then a tick",
       {old_details, ticked_a},
       untick("bag_a"),
       tick("bag_b"),
       [](store::Kept& k) {
         k.details = old_details;
         k.tools.ticked = {"bag_b"};
       }},
      {"both change the due date",
       {old_details, {}},
       due(new_details),
       due(scene::Details{day(2027, 10, 1), true}),
       [](store::Kept& k) {
         k.details = scene::Details{day(2027, 10, 1), true};
       }},
      {"a forget, then a tick",
       {old_details, ticked_a},
       forget,
       tick("bag_b"),
       [](store::Kept& k) { k.tools.ticked = {"bag_b"}; }},
      {"a number, then an undone due date",
       {old_details, {}},
       unit("0123 456789"),
       undo,
       [](store::Kept& k) { k.tools.numbers.unit = "0123 456789"; }},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder());
    write_file(store::format_details(c.at_start));
    store::DetailsFile first(folder());
    store::DetailsFile second(folder());
    c.first(first);
    c.second(second);
    store::Kept expected;
    c.expect(expected);
    EXPECT_EQ(second.details(), expected.details) << c.what;
    EXPECT_EQ(second.tools(), expected.tools) << c.what;
    store::DetailsFile next(folder());
    EXPECT_EQ(next.details(), expected.details) << c.what;
    EXPECT_EQ(next.tools(), expected.tools) << c.what;
    EXPECT_EQ(second.notice(), "") << c.what;
  }
}

// What another guide, or anyone, left in the file meanwhile and cannot be read is set aside
// before a save, never written over, and said.
TEST_F(DetailsFileTest, AFileSpoiledMeanwhileIsSetAsideBeforeASave) {
  write_file(text_of(old_details));
  store::DetailsFile details(folder());
  write_file("version: 1\ndue_date: tomorrow\n");
  EXPECT_TRUE(details.save(new_details));
  EXPECT_EQ(read(folder() + "/details.unreadable-1"), "version: 1\ndue_date: tomorrow\n");
  EXPECT_EQ(read(file()), text_of(new_details));
  EXPECT_EQ(details.notice(),
            "Your saved details had changed and could not be read (line 2: the due date is not a "
            "date written YYYY-MM-DD). The file is kept as " +
                folder() + "/details.unreadable-1.");
}

// Runs `body` in a child process: true when it ends within two seconds and exits 0.
bool finishes(const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// What an older guide, or anyone, left under a name that a save might use: a start and a save
// never open it, follow it or wait on it.
TEST_F(DetailsFileTest, WhatLiesUnderATemporaryNameIsNeverOpened) {
  const std::string outside = (dir.path() / "outside.txt").string();
  const std::string leftover = folder() + "/details.new";
  struct Case {
    const char* what;
    std::function<void()> make;
    bool outside_missing = false;
  } cases[] = {
      {"a link to a file outside", [&] { fs::create_symlink(outside, leftover); }},
      {"a link to a missing file",
       [&] {
         fs::remove(outside);
         fs::create_symlink(outside, leftover);
       },
       true},
      {"a named pipe", [&] { ASSERT_EQ(mkfifo(leftover.c_str(), 0600), 0); }},
      {"a folder", [&] { fs::create_directory(leftover); }},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder());
    write_file(text_of(old_details));
    std::ofstream(outside) << "22 bytes kept outside\n";
    c.make();
    EXPECT_TRUE(finishes([&] {
      store::DetailsFile details(folder());
      return details.notice().empty() && details.details() == old_details &&
             details.save(new_details);
    })) << c.what;
    EXPECT_EQ(read(file()), text_of(new_details)) << c.what;
    EXPECT_TRUE(fs::exists(fs::symlink_status(leftover))) << c.what << " is left alone";
    if (c.outside_missing) {
      EXPECT_FALSE(fs::exists(outside)) << c.what << ": nothing is made through it";
    } else {
      EXPECT_EQ(read(outside), "22 bytes kept outside\n") << c.what;
    }
  }

  // A link put at the very name that a new file is about to take, between the choice of the name
  // and its creation: the name is given up for another.
  fs::remove_all(folder());
  write_file(text_of(old_details));
  std::ofstream(outside) << "22 bytes kept outside\n";
  FaultyOps ops;
  ops.before = [&, planted = false](std::string_view call, const char* path) mutable {
    const std::string name = fs::path(path).filename();
    if (planted || call != "open" || name == "details" || path == folder()) return;
    planted = true;
    fs::create_symlink(outside, path);
  };
  store::DetailsFile details(folder(), ops);
  EXPECT_EQ(details.notice(), "");
  EXPECT_TRUE(details.save(new_details));
  EXPECT_EQ(read(outside), "22 bytes kept outside\n");
  EXPECT_EQ(read(file()), text_of(new_details));
}

// "Forget my details" removes the file and every copy set aside, or says it could not.
TEST_F(DetailsFileTest, ForgettingRemovesTheFilesSetAsideToo) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // besides details
    std::string undeletable;         // a name whose removal fails
    bool removed;
  } cases[] = {
      {"the file alone", {}, "", true},
      {"two set aside, with a gap", {"details.unreadable-1", "details.unreadable-3"}, "", true},
      {"the last name that a file is set aside under", {"details.unreadable-1000"}, "", true},
      {"a copy that cannot be removed", {"details.unreadable-2"}, "details.unreadable-2", false},
      {"the new file of a save cut short", {".details.Ab3x9Z"}, "", true},
      {"one that cannot be removed", {".details.Ab3x9Z"}, ".details.Ab3x9Z", false},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder());
    write_file(text_of(old_details));
    for (const std::string& name : c.files) {
      std::ofstream(folder() + "/" + name) << text_of(new_details);
    }
    FaultyOps ops;
    if (!c.undeletable.empty()) {
      ops.before = [&](std::string_view call, const char* path) {
        if (call == "unlink" && fs::path(path).filename() == c.undeletable) ops.denied = path;
      };
    }
    store::DetailsFile details(folder(), ops);
    EXPECT_EQ(details.forget(), c.removed) << c.what;
    EXPECT_FALSE(details.details()) << c.what;
    const std::vector<std::string> left =
        c.removed ? std::vector<std::string>{} : std::vector<std::string>{c.undeletable};
    EXPECT_EQ(names(), left) << c.what;
  }
}

// What a guide stopped in the middle of a save left under its new file's name goes at the next
// start once it is old, a link without following it; a new one may be another guide's save.
TEST_F(DetailsFileTest, NewFilesLeftByASaveCutShortGoAtTheStartOnceOld) {
  write_file(text_of(old_details));
  const fs::path old_copy = folder() + "/.details.0ld123";
  const fs::path old_link = folder() + "/.details.L1nk00";
  const fs::path fresh = folder() + "/.details.Fresh1";
  const fs::path kept = folder() + "/.details.not-ours";
  const fs::path linked_to = dir.path() / "elsewhere";
  std::ofstream(old_copy) << text_of(new_details);
  std::ofstream(fresh) << text_of(new_details);
  std::ofstream(kept) << "someone else's";
  std::ofstream(linked_to) << "not the guide's";
  fs::create_symlink(linked_to, old_link);
  const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours{1};
  fs::last_write_time(old_copy, long_ago);
  struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, old_link.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  store::DetailsFile details(folder());
  EXPECT_EQ(details.details(), old_details);
  EXPECT_EQ(names(), (std::vector<std::string>{".details.Fresh1", ".details.not-ours", "details"}));
  EXPECT_EQ(read(linked_to.string()), "not the guide's");
}

// A folder that cannot be entered holds no file that the guide could read or set aside: the
// details are not kept, and the reader is told that, not of a file that cannot be moved.
TEST_F(DetailsFileTest, AFolderThatCannotBeEnteredIsOneThatCannotKeepTheDetails) {
  fs::create_directories(folder());
  FaultyOps ops;
  ops.denied = folder() + "/";
  store::DetailsFile details(folder(), ops);
  EXPECT_EQ(details.notice(), "Your details cannot be saved in " + folder() +
                                  " (Permission denied), so the guide will forget them when it "
                                  "closes.");
  EXPECT_FALSE(details.keeps());
}

}  // namespace
