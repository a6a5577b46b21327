/*
 * Plays short scripts through player::play inside the test process and compares the status and
 * both output streams with exact text. The helper play() writes the scene and the script into a
 * temporary directory, calls the player with string streams and returns what came out. The scene's
 * Probe controller prints a line when it starts and one for each frame, so the output shows how
 * far a run got. Status 0 means that the run ended normally, 1 that an expect did not hold, and 2
 * that a script line could not be carried out.
 */
#include "player/script.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "player/commands.hpp"
#include "support/temp_dir.hpp"

namespace {

// A Probe logs "start ID" and "frame ID" (with " back" while the back key is down).
constexpr const char* probe_scene = R"(
nodes:
  - id: root
    children:
      - id: button
        on_click: p.show_a_then_b
      - id: plain
  - id: closed
    shown: false
    children:
      - id: inner_button
        on_click: p.quit
  - id: target
    shown: false
controllers:
  - class: Probe
    id: p
    node: root
    fields: {a: target, b: target}
)";

// Holds copies, because the streams and the temporary directory are gone once play() has returned.
struct Played {
  int status;
  std::string out;
  std::string err;
};

// The script always comes from a file here, so the input stream is empty. The test of standard
// input calls player::play itself.
Played play(const std::string& script, const std::string& scene = probe_scene) {
  testing_support::TempDir dir;
  std::istringstream no_input;
  std::ostringstream out, err;
  int status = player::play(dir.write("scene.yaml", scene), dir.write("script.txt", script),
                            no_input, out, err);
  std::string text = err.str();
  // Error lines start with the temporary directory's path; keep the file name only.
  for (std::size_t at; (at = text.find(dir.path().string() + "/")) != std::string::npos;) {
    // The extra 1 takes the slash after the directory, so "DIR/script.txt:1: ..." becomes
    // "script.txt:1: ...". The loop searches again until no copy of the path is left.
    text.erase(at, dir.path().string().size() + 1);
  }
  return {status, out.str(), text};
}

// What a run of a scene with Probe p prints before its first script line. Output equal to this
// alone shows that the script added nothing.
constexpr const char* start_frame = "info: start p\ninfo: frame p\n";

struct BadScript {
  const char* script;
  const char* error;  // the whole of standard error
};

// The script runs as it is read: a malformed line stops it there, after the start frame.
TEST(Script, MalformedLinesStopTheRunAtTheirLine) {
  const BadScript bad[] = {
      {"jump\n", "script.txt:1: unknown command 'jump'\n"},
      {"frame 0\n", "script.txt:1: frame takes a positive whole number, not '0'\n"},
      {"frame -2\n", "script.txt:1: frame takes a positive whole number, not '-2'\n"},
      {"frame 2x\n", "script.txt:1: frame takes a positive whole number, not '2x'\n"},
      {"frame 99999999999\n",
       "script.txt:1: frame takes a positive whole number, not '99999999999'\n"},
      {"frame 1 2\n", "script.txt:1: usage: frame [N]\n"},
      {"# set-up\n\nback now\n", "script.txt:3: usage: back\n"},
      {"click\n", "script.txt:1: usage: click NODE\n"},
      {"hide a b\n", "script.txt:1: usage: hide NODE\n"},
      {"call p\n", "script.txt:1: call takes CONTROLLER.HANDLER, not 'p'\n"},
      {"call .quit\n", "script.txt:1: call takes CONTROLLER.HANDLER, not '.quit'\n"},
      {"load\n", "script.txt:1: usage: load SCENE\n"},
      {"ads ready maybe\n", "script.txt:1: usage: ads ready yes|no\n"},
      {"ads fail video\n",
       "script.txt:1: ads fail takes init, banner, load, ready or show, not 'video'\n"},
      {"ads\n", "script.txt:1: usage: ads ready yes|no, ads fail OP, or ads close\n"},
      {"ads close now\n", "script.txt:1: usage: ads ready yes|no, ads fail OP, or ads close\n"},
      {"expect shown\n", "script.txt:1: usage: expect shown|hidden NODE...\n"},
      {"expect visible root\n", "script.txt:1: usage: expect shown|hidden NODE...\n"},
      {"clock\n", "script.txt:1: usage: clock +DURATION\n"},
      {"clock 90\n",
       "script.txt:1: clock takes +N seconds, or +Nm, +Nh, +Nd, up to a year, not '90'\n"},
      {"clock +\n",
       "script.txt:1: clock takes +N seconds, or +Nm, +Nh, +Nd, up to a year, not '+'\n"},
      {"clock +m\n",
       "script.txt:1: clock takes +N seconds, or +Nm, +Nh, +Nd, up to a year, not '+m'\n"},
      {"clock +-5\n",
       "script.txt:1: clock takes +N seconds, or +Nm, +Nh, +Nd, up to a year, not '+-5'\n"},
      {"clock +5w\n",
       "script.txt:1: clock takes +N seconds, or +Nm, +Nh, +Nd, up to a year, not '+5w'\n"},
      {"clock +367d\n",
       "script.txt:1: clock takes +N seconds, or +Nm, +Nh, +Nd, up to a year, not '+367d'\n"},
      {"clock +99999999999\n",
       "script.txt:1: clock takes +N seconds, or +Nm, +Nh, +Nd, up to a year, not "
       "'+99999999999'\n"},
  };
  for (const BadScript& b : bad) {
    // Names the script in a failure message; the EXPECT checks let the remaining rows run after
    // one fails.
    SCOPED_TRACE(b.script);
    Played run = play(b.script);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, start_frame);
    EXPECT_EQ(run.err, b.error);
  }
}

TEST(Script, UnknownNamesAreErrorsWhenTheirLineRunsAndEarlierOutputStands) {
  // Names are looked up when their line runs, against the scene as it then is. Destroying "closed"
  // takes its child inner_button along, and destroying "root" takes controller p, which sits on
  // it. A click also needs the parents to be shown: inner_button is not hidden itself, but
  // "closed" is.
  const BadScript bad[] = {
      {"click nothing\n", "script.txt:1: no node 'nothing' in the scene\n"},
      {"click plain\n", "script.txt:1: node 'plain' is not a button\n"},
      {"click inner_button\n", "script.txt:1: button 'inner_button' is not shown\n"},
      {"hide button\nclick button\n", "script.txt:2: button 'button' is not shown\n"},
      {"call q.quit\n", "script.txt:1: no controller 'q'\n"},
      {"call p.Quit\n", "script.txt:1: class Probe of controller 'p' has no handler 'Quit'\n"},
      {"destroy closed\nshow inner_button\n",
       "script.txt:2: no node 'inner_button' in the scene\n"},
      {"destroy root\ncall p.quit\n", "script.txt:2: no controller 'p'\n"},
      {"expect hidden closed nothing\n", "script.txt:1: no node 'nothing' in the scene\n"},
      {"dump root nothing\n", "script.txt:1: no node 'nothing' in the scene\n"},
  };
  for (const BadScript& b : bad) {
    SCOPED_TRACE(b.script);
    Played run = play(b.script);
    EXPECT_EQ(run.status, 2);
    // For "dump root nothing" this means that root is not printed either: an unknown name stops
    // the line before its first output.
    EXPECT_EQ(run.out, start_frame);
    EXPECT_EQ(run.err, b.error);
  }
}

TEST(Script, RunsOneFrameAtLaunchThenEachLine) {
  Played run = play("# comment\n\nframe 2  # two frames\nback\nclick button\ndump target closed\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // "frame 2" gives the two plain frames and "back" one frame with the key down. The click adds no
  // frame line; its effect is that target, hidden in the scene, is now shown.
  EXPECT_EQ(run.out, std::string(start_frame) +
                         "info: frame p\ninfo: frame p\ninfo: frame p back\ntarget shown\nclosed "
                         "hidden\n");
}

// A tap on a link prints the link it opens: after the handler's lines when it has one too; a
// hidden link is refused as a hidden button is, and a scene loaded later brings its links.
TEST(Script, ClickOnALinkPrintsTheLink) {
  // "call" has a link and no handler, "both" has a link and a handler, and "hidden_link" is a link
  // that starts hidden.
  const std::string scene = R"(
nodes:
  - id: root
    children:
      - id: call
        look: {text: Call 999, link: "tel:999"}
      - id: both
        on_click: p.show_a_then_b
        look: {text: NHS, link: "https://www.nhs.uk/"}
      - id: hidden_link
        shown: false
        look: {text: Call, link: "tel:111"}
  - id: target
    shown: false
controllers:
  - {class: Probe, id: p, node: root, fields: {a: target, b: target}}
)";
  Played run = play("click call\nclick both\ndump target\n", scene);
  EXPECT_EQ(run.err, "");
  // The handler of "both" prints nothing, so the dump of target is what shows that it ran as well
  // as the link.
  EXPECT_EQ(run.out,
            std::string(start_frame) + "link: tel:999\nlink: https://www.nhs.uk/\ntarget shown\n");
  Played hidden = play("click hidden_link\n", scene);
  EXPECT_EQ(hidden.status, 2);
  EXPECT_EQ(hidden.err, "script.txt:1: button 'hidden_link' is not shown\n");
}

TEST(Script, DumpsEveryNodeParentsBeforeChildrenInFileOrder) {
  Played run = play("destroy plain\ndump\n");
  // The dump prints each node's own flag: inner_button is "shown" although its parent is hidden
  // and a click on it would be refused. The destroyed "plain" is left out.
  EXPECT_EQ(run.out, std::string(start_frame) +
                         "root shown\nbutton shown\nclosed hidden\ninner_button shown\ntarget "
                         "hidden\n");
}

TEST(Script, QuitEndsTheRunAtTheEndOfTheNextFrameEvenInsideFrameN) {
  // The cancelled quit lets the first "frame" pass as usual. After the second quit, "frame 5"
  // plays one frame and the run ends, so four frames and the dump never happen.
  Played run = play("call p.quit\ncall p.cancel_quit\nframe\ncall p.quit\nframe 5\ndump\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string(start_frame) + "info: frame p\ninfo: frame p\nquit 0\n");
  EXPECT_EQ(run.err, "");
}

TEST(Script, ExpectMismatchNamesTheLineAndTheActualState) {
  Played run = play("expect shown root button\nexpect hidden closed root\ndump\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, start_frame);
  EXPECT_EQ(run.err, "expect failed at line 2: root is shown\n");
  EXPECT_EQ(play("expect shown target\n").err, "expect failed at line 1: target is hidden\n");
}

TEST(Script, ReadsStandardInputWithoutAScriptFile) {
  testing_support::TempDir dir;
  // The first line is valid, so the error has to count lines of the stream and name "stdin:2"
  // where a file's name would stand.
  std::istringstream in("frame\nframe 0\n");
  std::ostringstream out, err;
  EXPECT_EQ(player::play(dir.write("scene.yaml", probe_scene), std::nullopt, in, out, err), 2);
  EXPECT_EQ(err.str(), "stdin:2: frame takes a positive whole number, not '0'\n");
}

}  // namespace
