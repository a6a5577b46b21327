// The headless player paces interstitials as the window does, without a clock: what the script
// had the reader do before a return decides whether its show prints `ads: show` or is held with
// its reason, and a held ad waits for a later, calmer return.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "player/commands.hpp"

namespace {

const std::string pacing_scene = GUIDE_SOURCE_DIR "/tests/window/data/pacing.yaml";

// The `ads:` lines of playing `script` on the pacing scene, after the start's.
std::vector<std::string> ad_lines(const std::string& script) {
  std::istringstream in("ads ready yes\n" + script);
  std::ostringstream out, err;
  EXPECT_EQ(player::play(pacing_scene, std::nullopt, in, out, err), 0) << err.str();
  std::vector<std::string> lines;
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) {
    if (line.starts_with("ads: held") || line == "ads: show") lines.push_back(line);
  }
  return lines;
}

struct DoneBefore {
  const char* name;
  const char* script;  // each return is a `call ads.ShowInstantiate` after the topic is closed
  std::vector<std::string> shows;
};

const DoneBefore rows[] = {
    {"Nothing", "call ads.ShowInstantiate\n", {"ads: show"}},
    {"ReadATopicWithItsHelpBox",
     "show topic\nhide topic\ncall ads.ShowInstantiate\n",
     {"ads: held help"}},
    {"LeftATopicByItsOwnReturn", "show topic\nclick topic_return\n", {"ads: held help"}},
    {"SawANumberToCall",
     "show danger_page\nhide danger_page\ncall ads.ShowInstantiate\n",
     {"ads: held help"}},
    {"Searched",
     "show search_page\nhide search_page\ncall ads.ShowInstantiate\n",
     {"ads: held search"}},
    {"TappedCall",
     "show topic\nclick topic_help_call\nhide topic\ncall ads.ShowInstantiate\n",
     {"ads: held call"}},
    {"AHelpBoxThenACalmReturn",
     "show topic\nhide topic\ncall ads.ShowInstantiate\ncall ads.ShowInstantiate\n",
     {"ads: held help", "ads: show"}},
    // A return with none ready asks for no show, and the reader's doings go with it.
    {"SearchedThenNoneReady",
     "show search_page\nhide search_page\nads ready no\ncall ads.ShowInstantiate\n"
     "ads ready yes\ncall ads.ShowInstantiate\n",
     {"ads: show"}},
    // A help box under a screen that covers it is not seen.
    {"HelpBoxUnderTheSearch",
     "show search_page\nshow topic\nhide topic\nhide search_page\ncall ads.ShowInstantiate\n",
     {"ads: held search"}},
};

class AdPacingPlay : public ::testing::TestWithParam<DoneBefore> {};

TEST_P(AdPacingPlay, ShowsOrHolds) { EXPECT_EQ(ad_lines(GetParam().script), GetParam().shows); }

INSTANTIATE_TEST_SUITE_P(Returns, AdPacingPlay, ::testing::ValuesIn(rows),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
