// The back key in the bundled guide goes up one screen, through the back button that each
// screen's header marks, and closes the guide's own dialogs; only the main menu, which has no
// back button, asks whether to leave, and the quit prompt stays up. A scene without marks gives
// the back key to the engine on every screen, whose hub shows the quit prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "player/commands.hpp"
#include "support/temp_dir.hpp"

namespace {

struct BackCase {
  const char* name;
  // The taps to the screen, before the back key.
  const char* to_screen;
  // `expect` lines after it: the screen it leads to.
  const char* then;
  const char* scene = "content/guide.yaml";
  // A details file that cannot be read, for the notice that says so.
  bool unreadable_details = false;
};

// Taps that set a due date, for the screens that need one.
#define WITH_DATE "click pregnancy_add_button\nclick picker_save_button\nframe\n"

const BackCase cases[] = {
    {"MainMenuAsksToLeave", "", "expect shown quit_prompt main_menu\n"},
    {"QuitPromptStaysUp", "back\n", "expect shown quit_prompt\n"},
    {"TopicListToMainMenu", "click main_guide_button\n",
     "expect hidden guide_home quit_prompt\nexpect shown main_menu\n"},
    {"TopicToTopicList", "click main_guide_button\nclick antenatal_care_button\n",
     "expect shown home_menu\nexpect hidden categories quit_prompt\n"},
    {"WeekIndexToTopicList", "click main_guide_button\nclick week_by_week_button\n",
     "expect shown home_menu\nexpect hidden categories quit_prompt\n"},
    {"WeekPageToWeekIndex",
     "click main_guide_button\nclick week_by_week_button\nclick week_button_12\n",
     "expect hidden week_page_12 quit_prompt\nexpect shown categories week_index\n"},
    {"DietMenuToMainMenu", "click main_diet_button\n",
     "expect hidden diet_home quit_prompt\nexpect shown main_menu\n"},
    {"DietPageToDietMenu", "click main_diet_button\nclick diet_vitamins_button\n",
     "expect shown diet_menu\nexpect hidden diet_categories quit_prompt\n"},
    {"AboutToMainMenu", "click main_about_button\n",
     "expect hidden side_menu_page quit_prompt\nexpect shown main_menu\n"},
    {"SearchToWhereItOpened", "click main_guide_button\nclick home_search_button\n",
     "expect hidden search_page quit_prompt\nexpect shown home_menu\n"},
    {"HelpPageToMainMenu", "click main_help_button\n",
     "expect hidden help_page quit_prompt\nexpect shown main_menu\n"},
    {"CprStepsToTheHelpPage", "click main_help_button\nclick main_help_cpr_button\n",
     "expect hidden cpr_page quit_prompt\nexpect shown help_page\n"},
    {"MedicinesToTopicList", "click main_guide_button\nclick medicines_button\n",
     "expect hidden medicines_page quit_prompt\nexpect shown home_menu\n"},
    {"DatePickerCancels", "click pregnancy_add_button\n",
     "expect hidden picker_page quit_prompt\nexpect shown pregnancy_no_details\n"},
    {"AppointmentsToMainMenu", WITH_DATE "click pregnancy_appointments_button\n",
     "expect hidden appointments_page quit_prompt\nexpect shown pregnancy_summary\n"},
    {"ForgetPromptKeeps", WITH_DATE "click main_about_button\nclick side_forget_button\n",
     "expect hidden forget_prompt quit_prompt\nexpect shown side_menu_page pregnancy_summary\n"},
    {"UnreadableNoticeCloses", "expect shown pregnancy_notice\n",
     "expect hidden pregnancy_notice quit_prompt\n", "content/guide.yaml", true},
    // Without marks, every screen's back key is the engine's: the prompt over the open category.
    {"UnmarkedSceneAsksToLeaveEverywhere", "click week_by_week_button\nclick week12_button\n",
     "expect shown quit_prompt categories week12\n", "examples/guide.yaml"},
};

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, LeadsToTheScreenAbove) {
  const BackCase& c = GetParam();
  testing_support::TempDir dir;
  using namespace std::chrono;
  player::ReaderOptions reader{2027y / March / 5d, (dir.path() / "data").string()};
  if (c.unreadable_details) {
    std::filesystem::create_directories(*reader.data_dir);
    std::ofstream(*reader.data_dir + "/details") << "version: 1\ndue_da";
  }
  std::istringstream script(std::string(c.to_screen) + "back\n" + c.then);
  std::ostringstream out, err;
  EXPECT_EQ(player::play(std::string(GUIDE_SOURCE_DIR "/") + c.scene, std::nullopt, script, out,
                         err, reader),
            0)
      << err.str();
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKey, ::testing::ValuesIn(cases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
