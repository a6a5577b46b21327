// Runs the real `guide` binary on the scenes in data/, with the working directory there, and
// compares its standard output, standard error and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/guide_run.hpp"
#include "support/temp_dir.hpp"

namespace {

const std::string data_dir = GUIDE_SOURCE_DIR "/tests/player/data";

using Result = testing_support::GuideRun;

class GuideBinary : public ::testing::Test {
 protected:
  // `wrapper` runs the binary: env, timeout and the like.
  Result guide(const std::string& arguments, const std::string& input = "/dev/null",
               const std::string& wrapper = "") {
    return testing_support::run_in(
        data_dir, wrapper + " " + testing_support::guide_binary + " " + arguments, input);
  }
  // Plays ads.yaml with `lines` as the script file.
  Result play(const std::string& lines) { return guide("play ads.yaml '" + script(lines) + "'"); }
  std::string script(const std::string& lines) { return dir.write("script.txt", lines); }

  testing_support::TempDir dir;
};

const std::string start = "ads: init \"ca-banner\" \"ca-\\x22inter\\x5cstitial\\x22\"\nads: load\n";

TEST_F(GuideBinary, StartsWithOneFrameBeforeTheFirstLine) {
  Result r = play("");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, start) << "quotes and backslashes in the ids are escaped";
  EXPECT_EQ(r.err, "");
}

TEST_F(GuideBinary, AnswersTheReadinessQuestionAsTheScriptSays) {
  Result r =
      play("click show_button\nads ready yes\ncall ads.ShowInstantiate\nclick video_button\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, start +
                       "ads: load\nads: ready? no\n"
                       "ads: load\nads: ready? yes\nads: show\n"
                       "ads: ready? yes\nads: show\n");
}

TEST_F(GuideBinary, BridgeFailureEndsTheOperationAndTheRunGoesOn) {
  Result r = play(
      "ads fail ready\nclick video_button\nads fail show\nads ready yes\ncall "
      "ads.ShowInstantiate\ncall ads.ShowInstantiate\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, start +
                       "ads: ready?\nerror: admob_mannager.ShowVideo: ad bridge failure in ready\n"
                       "ads: load\nads: ready? yes\nads: show\n"
                       "error: admob_mannager.ShowInstantiate: ad bridge failure in show\n"
                       "ads: load\nads: ready? yes\nads: show\n")
      << "a failure is raised once, on the next call only";
  EXPECT_EQ(r.err, "");
}

TEST_F(GuideBinary, ExpectFailureExitsWithOne) {
  Result r = play("hide menu\nexpect hidden menu\nexpect shown ads_badge menu\ndump\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, start);
  EXPECT_EQ(r.err, "expect failed at line 3: menu is hidden\n");
}

TEST_F(GuideBinary, DestroyAndLoadKeepTheAdManagersNode) {
  Result r =
      play("destroy menu\ndump\nads fail init\nload second.yaml\ndump\nframe\nclick week_back\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, start +
                       "ads_holder shown\nads_badge shown\n"
                       "ads_holder shown\nads_badge shown\nweek shown\nweek_back shown\n"
                       "ads: init \"ca-banner-2\" \"ca-inter-2\"\n"
                       "error: admob_mannager.start: ad bridge failure in init\n"
                       "ads: load\nads: ready? no\n")
      << "the new controller starts in the next frame; the kept one answers the click";
  EXPECT_EQ(r.err, "");
}

TEST_F(GuideBinary, LoadOfABadSceneStopsTheRun) {
  Result r = play("load clash.yaml\ndump\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, start);
  EXPECT_EQ(r.err, "clash.yaml:3:9: node id 'ads_holder' is taken by a node of the live scene\n");
}

TEST_F(GuideBinary, ScriptErrorsNameScriptAndLine) {
  std::string path = script("call ads.ShowVideo\nclick ads_badge\ndump\n");
  Result r = guide("play ads.yaml '" + path + "'");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, start + "ads: ready? no\n");
  EXPECT_EQ(r.err, path + ":2: node 'ads_badge' is not a button\n");

  path = script("call ads.ShowVideo\nframe many\n");
  r = guide("play ads.yaml '" + path + "'");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, start + "ads: ready? no\n") << "the script runs as it is read";
  EXPECT_EQ(r.err, path + ":2: frame takes a positive whole number, not 'many'\n");
}

TEST_F(GuideBinary, ReadsTheScriptFromStandardInput) {
  Result r = guide("play ads.yaml", script("ads ready yes\nclick video_button\nback\n"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, start + "ads: ready? yes\nads: show\n");
}

TEST_F(GuideBinary, BadSceneIsRejectedBeforeAnythingRuns) {
  for (const char* command : {"play unbound.yaml", "check unbound.yaml"}) {
    SCOPED_TRACE(command);
    Result r = guide(command);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "unbound.yaml:3:15: on_click: no controller 'ads'\n");
  }
}

TEST_F(GuideBinary, CheckExitsZeroWhenTheSceneLoads) {
  Result r = guide("check ads.yaml");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "") << "the ad manager reads no slot and expects no reference";
  EXPECT_EQ(r.err, "");
}

TEST_F(GuideBinary, BadCommandLinesExitWithTwo) {
  for (const char* arguments : {"play", "check", "check ads.yaml extra", "run ads.yaml",
                                "play ads.yaml script.txt extra", "open a.yaml b.yaml"}) {
    SCOPED_TRACE(arguments);
    Result r = guide(arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("usage: guide play SCENE [SCRIPT]")) << r.err;
  }
  Result option = guide("open ads.yaml --ad-delay soon");
  EXPECT_EQ(option.status, 2);
  EXPECT_EQ(option.err,
            "guide: --ad-delay takes whole milliseconds from 0 to 86400000, not 'soon'\n");
  Result grace = guide("open ads.yaml --ad-grace=-1");
  EXPECT_EQ(grace.status, 2);
  EXPECT_EQ(grace.err, "guide: --ad-grace takes whole seconds from 0 to 86400, not '-1'\n");
  Result theme = guide("open ads.yaml --theme sepia");
  EXPECT_EQ(theme.err, "guide: --theme takes light, dark or system, not 'sepia'\n");

  Result missing = guide("play ads.yaml missing.txt");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "missing.txt: cannot open the script: No such file or directory\n");
}

// Texts of the scene and the script are printed escaped and cut: a value cannot forge a line of
// its own, send the terminal a control, or be cut short by a NUL.
TEST_F(GuideBinary, ValuesCannotForgeLinesNorReachTheTerminal) {
  std::string scene = dir.write("forge.yaml",
                                "nodes:\n  - id: a\ncontrollers:\n  - class: admob_mannager\n"
                                "    id: ads\n    node: a\n    fields:\n"
                                "      banner_id: \"x\\nquit 0\\nerror: forged\\e[2J\"\n");
  Result forged = guide("play '" + scene + "'");
  EXPECT_EQ(forged.status, 0);
  EXPECT_EQ(forged.out, "ads: init \"x\\x0aquit 0\\x0aerror: forged\\x1b[2J\" \"\"\nads: load\n");

  std::string path = script(std::string("frame \x01\x1b[31m\0tail\n", 18));
  Result controls = guide("play ads.yaml '" + path + "'");
  EXPECT_EQ(controls.status, 2);
  EXPECT_EQ(controls.err,
            path + ":1: frame takes a positive whole number, not '\\x01\\x1b[31m\\x00tail'\n");

  // A literal escape and a right-to-left override, in a script and on the command line.
  path = script("frame \\x41\u202e1\n");
  Result look_alike = guide("play ads.yaml '" + path + "'");
  EXPECT_EQ(look_alike.err,
            path + ":1: frame takes a positive whole number, not '\\x5cx41\\xe2\\x80\\xae1'\n");
  Result option = guide("shot ads.yaml --out x.png --theme '\\x41\u202e'");
  EXPECT_EQ(option.err,
            "guide: --theme takes light, dark or system, not '\\x5cx41\\xe2\\x80\\xae'\n");

  std::string word(65536, 'w');
  std::string wide = dir.write("wide.yaml", "nodes:\n  - id: t\n    look: {text: " + word + "}\n");
  Result warned = guide("check '" + wide + "'");
  EXPECT_EQ(warned.status, 0);
  EXPECT_NE(warned.out.find("the word '" + std::string(128, 'w') + "...' is "), std::string::npos)
      << warned.out.substr(0, 300);
  EXPECT_LT(warned.out.size(), 1000u) << "the word is quoted cut short";
}

// Output lost to a full disk, or to a closed standard output, is said and fails the command: it
// used to be dropped, with status 0.
TEST_F(GuideBinary, OutputThatCannotBeWrittenFailsTheCommand) {
  const std::string unbound = dir.write("warned.yaml",
                                        "nodes:\n  - id: a\ncontrollers:\n"
                                        "  - class: GameManager\n    id: g\n    node: a\n");
  const std::string looks = dir.write("looks.yaml", "nodes:\n  - id: t\n    look: {text: hi}\n");
  struct Case {
    std::string arguments, redirect, reason;
  } cases[] = {
      {"play ads.yaml", ">/dev/full", "No space left on device"},
      {"check '" + unbound + "'", ">/dev/full", "No space left on device"},
      {"layout '" + looks + "'", ">/dev/full", "No space left on device"},
      {"play ads.yaml", ">&-", "Bad file descriptor"},
  };
  for (const Case& c : cases) {
    Result r = testing_support::run_in(data_dir, "( " + testing_support::guide_binary + " " +
                                                     c.arguments + " " + c.redirect + " )");
    EXPECT_EQ(r.status, 2) << c.arguments << " " << c.redirect;
    EXPECT_EQ(r.err, "guide: cannot write the output: " + c.reason + "\n") << c.arguments;
  }
}

// Running out of memory ends a command with a message, not an abort. (AddressSanitizer needs
// more address space than the limit allows.)
TEST_F(GuideBinary, RunningOutOfMemoryIsAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address space limit is below what AddressSanitizer reserves";
#endif
  std::string values;
  for (int i = 0; i < (4 << 20); ++i) values += "a,";
  const std::string scene = dir.write("flow.yaml", "nodes: [" + values + "a]\n");
  for (const std::string command : {"check", "play"}) {
    Result r =
        testing_support::run_in(data_dir, "( ulimit -v 150000; " + testing_support::guide_binary +
                                              " " + command + " '" + scene + "' )");
    EXPECT_EQ(r.status, 2) << command;
    EXPECT_EQ(r.err, "guide: out of memory\n") << command;
  }
}

// Files that are no scene or script are refused at once with their name, never waited on nor
// taken for empty ones. /proc/kmsg waits for the kernel's next message unless opened without
// blocking; its reason is the system's (a want of permission, or nothing to read yet).
TEST_F(GuideBinary, ScenesAndScriptsThatCannotBeReadAreNamed) {
  struct Case {
    std::string arguments, message;
  } cases[] = {
      {"check /proc/self/mem", "/proc/self/mem: cannot read the scene file: Input/output error\n"},
      {"play /proc/self/mem", "/proc/self/mem: cannot read the scene file: Input/output error\n"},
      {"check /proc/kmsg", "/proc/kmsg: cannot read the scene file: "},
      {"check /dev/zero", "/dev/zero: cannot read the scene file: not a regular file\n"},
      {"play ads.yaml /tmp", "/tmp: cannot open the script: a directory\n"},
  };
  for (const Case& c : cases) {
    Result r = guide(c.arguments, "/dev/null", "timeout 10");
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_TRUE(r.err.starts_with(c.message)) << c.arguments << ": " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
  // A read error of standard input is no end of the script: it stops the run at its line.
  Result r = guide("play ads.yaml", "/tmp");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, start);
  EXPECT_EQ(r.err, "stdin:1: cannot read the script: Is a directory\n");
}

// The window commands without a display: SDL is given a video driver that does not exist.
TEST_F(GuideBinary, TheWindowCommandsSayWhenThereIsNoDisplay) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  for (const char* arguments : {"", "ads.yaml", "open ads.yaml", "open --size 400x700"}) {
    SCOPED_TRACE(arguments);
    Result r = guide(arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "guide: no display found; guide shot and guide play work without one\n");
  }
  unsetenv("SDL_VIDEODRIVER");
}

// With no display at all SDL would fall back to its offscreen driver: a window nobody sees, and
// a command that never ends. The timeout turns such a hang into a failure. Without a runtime
// folder libwayland printed a line of its own before ours.
TEST_F(GuideBinary, NoDisplayIsSaidRatherThanAnInvisibleWindow) {
  Result r = guide("open ads.yaml", "/dev/null",
                   "env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u "
                   "SDL_VIDEODRIVER timeout 10");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "guide: no display found; guide shot and guide play work without one\n");
}

}  // namespace
