// The reader's side of the commands, on the real binary and the bundled guide: --today and
// --data-dir, the details kept between runs, guide layout --text, and the one info line about a
// details file that was set aside or a folder that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/guide_run.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::GuideRun;

// An absolute path, because the binary runs with the temporary directory as its working directory
// and would not find a path relative to the sources.
const std::string guide_scene = GUIDE_SOURCE_DIR "/content/guide.yaml";

// Gives the whole lines that contain `part` anywhere, in their order and without the newline. No
// match gives an empty vector, so comparing with {} asserts that nothing of the kind was printed.
std::vector<std::string> lines_with(const std::string& text, const std::string& part) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}

// One test may run the binary several times: what a run leaves in data() is there for the next.
// Each test gets a fresh fixture, and so a fresh directory.
class ReaderCommands : public ::testing::Test {
 protected:
  // The script file is always written, even when empty, and its name goes last on the command
  // line. Options therefore belong in `arguments`; a command that must run without a script calls
  // run_in directly.
  GuideRun guide(const std::string& arguments, const std::string& script = "") {
    const std::string file = dir.write("script.txt", script);
    return testing_support::run_in(
        dir.path().string(), testing_support::guide_binary + " " + arguments + " '" + file + "'");
  }
  // Only names the folder. Tests that plant a file there create it first, and others check whether
  // a run did.
  std::string data() const { return (dir.path() / "data").string(); }
  // Starts with a space so that it can be appended straight to the scene's path. The quotes are
  // for the shell that runs the command.
  std::string on(const std::string& today) const {
    return " --today " + today + " --data-dir '" + data() + "'";
  }

  testing_support::TempDir dir;
};

TEST_F(ReaderCommands, ADateSetInOneRunIsTheStartScreensInTheNext) {
  GuideRun set = guide("play " + guide_scene + on("2027-03-05"),
                       "click pregnancy_add_button\nclick picker_month_up\n"
                       "click picker_day_down\nclick picker_save_button\n");
  ASSERT_EQ(set.status, 0) << set.err;
  // A failing handler prints an "error:" line on standard output and leaves the status at 0, so
  // the status alone would not show it.
  EXPECT_EQ(lines_with(set.out, "error:"), std::vector<std::string>{});
  // A missing file reads as an empty string, which fails the search below rather than crashing the
  // test.
  std::ifstream file(data() + "/details");
  std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The picker opens 20 weeks on, at 23 July 2027.
  EXPECT_NE(saved.find("due_date: 2027-08-22\n"), std::string::npos) << saved;

  // Days later, at twice the text size on the smallest phone's width, tall enough to list the
  // start screen's texts.
  GuideRun layout =
      guide("layout " + guide_scene + on("2027-03-09") + " --size 320x1500 --text-scale 2 --text",
            "frame\n");
  ASSERT_EQ(layout.status, 0) << layout.err;
  // The space after the id keeps out other ids that merely begin with the same letters.
  std::vector<std::string> weeks = lines_with(layout.out, "pregnancy_weeks ");
  ASSERT_EQ(weeks.size(), 1u) << layout.out;
  // The due date of 22 August is 166 days after 9 March; 280 - 166 = 114 days, which is 16 weeks
  // and 2 days. The text follows a tab at the end of the box's line.
  EXPECT_TRUE(weeks[0].ends_with("\tYou are 16 weeks and 2 days pregnant")) << weeks[0];
  std::vector<std::string> title = lines_with(layout.out, "main_title ");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_TRUE(title[0].ends_with("\tPregnancy and baby guide")) << "lines joined by a space";
  for (const std::string& line : lines_with(layout.out, "ads.banner")) {
    EXPECT_EQ(line.find('\t'), std::string::npos) << "a box without text prints nothing more";
  }
}

TEST_F(ReaderCommands, AnUnreadableFileIsSetAsideWithOneInfoLine) {
  fs::create_directories(data());
  // The text stops inside a key and has no final newline, which is the damage the message names.
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the binary starts.
  std::ofstream(data() + "/details") << "version: 1\ndue_da";
  // Two frames after the launch show that the message is not repeated: the comparison below takes
  // exactly one line.
  GuideRun run = guide("play " + guide_scene + on("2027-03-05"), "frame\nframe\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(lines_with(run.out, "info: Your"),
            std::vector<std::string>{
                "info: Your saved details could not be read (the file ends in the middle of a "
                "line), so the guide starts without them. The file is kept as " +
                data() + "/details.unreadable-1."});
  // The file is moved, not copied: its bytes stay under the new name and the old name is free for
  // new details.
  EXPECT_TRUE(fs::exists(data() + "/details.unreadable-1"));
  EXPECT_FALSE(fs::exists(data() + "/details"));
}

TEST_F(ReaderCommands, AFolderThatCannotBeMadeSaysTheDetailsWillNotBeKept) {
  // A plain file where a parent folder is needed makes creating the folder fail with "Not a
  // directory" for every user, even one whom permissions would not stop.
  std::ofstream(dir.path() / "a-file") << "in the way";
  const std::string blocked = (dir.path() / "a-file" / "guide").string();
  GuideRun run = guide("play " + guide_scene + " --today 2027-03-05 --data-dir '" + blocked + "'",
                       "click pregnancy_add_button\nclick picker_save_button\nexpect shown "
                       "pregnancy_save_problem\n");
  // This also checks the script's last line, since a failed expect would end the run with status
  // 1.
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(lines_with(run.out, "info: Your"),
            std::vector<std::string>{"info: Your details cannot be saved in " + blocked +
                                     " (Not a directory), so the guide will forget them when it "
                                     "closes."});
}

TEST_F(ReaderCommands, ASceneWithoutTheReadersDetailsNeverTouchesTheirFolder) {
  GuideRun run =
      guide("play " + std::string(GUIDE_SOURCE_DIR "/examples/guide.yaml") + on("2027-03-05"));
  EXPECT_EQ(run.status, 0) << run.err;
  // The folder was named on the command line, so its absence shows that the option alone does not
  // create it.
  EXPECT_FALSE(fs::exists(data()));
}

TEST_F(ReaderCommands, EveryCommandTakesTheTwoOptionsAndRefusesABadDate) {
  for (const std::string command : {"play", "layout", "check"}) {
    // The date is well formed, but 2027 is no leap year, so a check of the digits alone would let
    // it pass. No script is passed, because check takes nothing after the scene.
    GuideRun bad =
        testing_support::run_in(dir.path().string(), testing_support::guide_binary + " " + command +
                                                         " " + guide_scene + " --today 2027-02-29");
    EXPECT_EQ(bad.status, 2) << command;
    EXPECT_EQ(bad.err, "guide: --today takes a date written YYYY-MM-DD, not '2027-02-29'\n")
        << command;
  }
  GuideRun check =
      testing_support::run_in(dir.path().string(), testing_support::guide_binary + " check " +
                                                       guide_scene + on("2027-03-05"));
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out, "") << "the bundled guide checks clean";
  GuideRun shot = guide("shot " + guide_scene + on("2027-03-05") + " --out '" +
                        (dir.path() / "x.png").string() + "'");
  EXPECT_EQ(shot.status, 0) << shot.err;
}

// From a week page's help line to the keypad, and once the number is kept, the same button's tap
// prints the link that dials it, in this run and the next.
TEST_F(ReaderCommands, AHelpLinesButtonCallsTheNumberKeptForTheUnit) {
  // Both runs start from the launch, so each has to walk the same way to the button.
  const std::string to_week_20_page =
      "click main_guide_button\nclick week_by_week_button\nclick week_button_19\n";
  // The first tap on the help button opens the keypad and prints no link; the second, after
  // saving, prints one. The exact comparison below would fail if the first tap printed a link too.
  GuideRun first = guide("play " + guide_scene + on("2027-03-05"),
                         to_week_20_page +
                             "click week_page_19_help_call_unit\nexpect shown numbers_entry_page\n"
                             "click numbers_key_0\nclick numbers_key_1\nclick numbers_key_2\n"
                             "click numbers_key_space\nclick numbers_key_3\nclick numbers_key_4\n"
                             "click numbers_entry_save\nexpect hidden numbers_page\n"
                             "click week_page_19_help_call_unit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  // The keys typed 012 34; the space is left out of the link.
  EXPECT_EQ(lines_with(first.out, "link:"), std::vector<std::string>{"link: tel:01234"});
  // Nothing is typed in this run, so the number can only come from the data folder.
  GuideRun next = guide("play " + guide_scene + on("2027-03-06"),
                        to_week_20_page + "click week_page_19_help_call_unit\n");
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(lines_with(next.out, "link:"), std::vector<std::string>{"link: tel:01234"});
  EXPECT_EQ(lines_with(next.out, "error:"), std::vector<std::string>{});
}

// "Add to calendar" writes the file beside the details, whole, and says where.
TEST_F(ReaderCommands, TheCalendarFileIsWrittenBesideTheDetails) {
  // An output stream creates a file but not its folder, so the folder has to exist before the
  // details are planted.
  std::filesystem::create_directories(data());
  std::ofstream(data() + "/details") << "version: 1\ndue_date: 2027-08-04\nfirst_baby: true\n";
  GuideRun run = guide("layout " + guide_scene + on("2027-03-05") + " --size 1600x900 --text",
                       "click pregnancy_appointments_button\nclick appointments_calendar_button\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> said = lines_with(run.out, "appointments_calendar_text ");
  // Stops here if the line is missing, since said[0] would then be read out of bounds.
  ASSERT_EQ(said.size(), 1u) << run.out;
  EXPECT_NE(said[0].find(data() + "/appointments.ics"), std::string::npos) << said[0];
  std::ifstream file(data() + "/appointments.ics");
  const std::string ics((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Calendar files end their lines with CRLF, so the searches include the \r.
  EXPECT_TRUE(ics.starts_with("BEGIN:VCALENDAR\r\n")) << ics;
  EXPECT_NE(ics.find("SUMMARY:Anomaly scan\r\n"), std::string::npos);
  // A due date of 4 August 2027 puts day 0 at 28 October 2026. 3 March is 126 days later, or 18
  // weeks, and 24 March is 147, or 21 weeks. DTEND is the first day after the event, so the last
  // day is 23 March, at 20 weeks and 6 days.
  EXPECT_NE(ics.find("DTSTART;VALUE=DATE:20270303\r\nDTEND;VALUE=DATE:20270324\r\n"),
            std::string::npos);

  // "Forget my details" takes the file with the details.
  GuideRun forget = guide("play " + guide_scene + on("2027-03-06"),
                          "click main_about_button\nclick side_forget_button\n"
                          "click forget_yes_button\n");
  ASSERT_EQ(forget.status, 0) << forget.err;
  // Both files were there before this run: the details were planted above and the calendar was
  // written by the layout run.
  EXPECT_FALSE(fs::exists(data() + "/appointments.ics"));
  EXPECT_FALSE(fs::exists(data() + "/details"));
}

}  // namespace
