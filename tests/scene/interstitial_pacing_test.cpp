// The pacing of full-screen ads: what the reader did before a return to a menu, and the time,
// decide whether the interstitial asked for at that return shows or is held.
#include "scene/interstitial_pacing.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using scene::AdHeld;
using scene::InterstitialPacing;

constexpr scene::PacingTimes times{.first_show_after_ms = 120'000, .show_interval_ms = 180'000};
constexpr std::int64_t calm = 10 * 60'000;

struct ReturnCase {
  const char* name;
  // What happened before the return, on a pacing started at 0.
  std::function<void(InterstitialPacing&)> before;
  std::int64_t at;
  std::optional<AdHeld> expected;  // nothing: shown
};

const ReturnCase returns[] = {
    {"Nothing", [](InterstitialPacing&) {}, calm, std::nullopt},
    {"HelpBoxOnScreen", [](InterstitialPacing& p) { p.saw_help(); }, calm, AdHeld::help},
    {"Searched", [](InterstitialPacing& p) { p.searched(); }, calm, AdHeld::search},
    {"TappedCall", [](InterstitialPacing& p) { p.called(); }, calm, AdHeld::call},
    {"CallAndHelpBoxSayCall",
     [](InterstitialPacing& p) {
       p.saw_help();
       p.called();
     },
     calm, AdHeld::call},
    {"HelpBoxInTheFirstMinutesSaysHelpBox", [](InterstitialPacing& p) { p.saw_help(); }, 1000,
     AdHeld::help},
    {"NothingInTheFirstMinutes", [](InterstitialPacing&) {}, 119'999, AdHeld::grace},
    {"NothingOnceTheyAreOver", [](InterstitialPacing&) {}, 120'000, std::nullopt},
    {"NothingTooSoonAfterAShow",
     [](InterstitialPacing& p) { EXPECT_EQ(p.request_show(calm), std::nullopt); }, calm + 179'999,
     AdHeld::interval},
    {"NothingAnIntervalAfterAShow",
     [](InterstitialPacing& p) { EXPECT_EQ(p.request_show(calm), std::nullopt); }, calm + 180'000,
     std::nullopt},
    // The reader's doings hold one return only: the held ad waits for a later, calmer one.
    {"HelpBoxBeforeTheReturnBefore",
     [](InterstitialPacing& p) {
       p.saw_help();
       EXPECT_EQ(p.request_show(calm - 1), AdHeld::help);
     },
     calm, std::nullopt},
    {"SearchBeforeAReturnWithNoneReady",
     [](InterstitialPacing& p) {
       p.searched();
       p.return_without_show();
     },
     calm, std::nullopt},
    // A page that carries no ad holds every show while it is up, and the first return after it,
    // before all else.
    {"QuietPageOnScreen", [](InterstitialPacing& p) { p.set_quiet(true); }, calm, AdHeld::quiet},
    {"QuietPageGoneSinceTheLastReturn",
     [](InterstitialPacing& p) {
       p.set_quiet(true);
       p.called();
       p.set_quiet(false);
     },
     calm, AdHeld::quiet},
    {"QuietPageStillUpAtTheReturnBefore",
     [](InterstitialPacing& p) {
       p.set_quiet(true);
       EXPECT_EQ(p.request_show(calm - 1), AdHeld::quiet);
     },
     calm, AdHeld::quiet},
    {"QuietPageGoneBeforeTheReturnBefore",
     [](InterstitialPacing& p) {
       p.set_quiet(true);
       p.set_quiet(false);
       EXPECT_EQ(p.request_show(calm - 1), AdHeld::quiet);
     },
     calm, std::nullopt},
    // A held show is no show: the interval runs from the last one that was.
    {"HeldThenCalmDespiteTheInterval",
     [](InterstitialPacing& p) {
       p.called();
       EXPECT_EQ(p.request_show(calm - 60'000), AdHeld::call);
     },
     calm, std::nullopt},
};

class PacingTest : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(PacingTest, ShowsOrHolds) {
  InterstitialPacing pacing(times, 0);
  GetParam().before(pacing);
  EXPECT_EQ(pacing.request_show(GetParam().at), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Returns, PacingTest, ::testing::ValuesIn(returns),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PacingWords, EachReasonHasItsWord) {
  EXPECT_EQ(scene::ad_held_word(AdHeld::quiet), "quiet");
  EXPECT_EQ(scene::ad_held_word(AdHeld::call), "call");
  EXPECT_EQ(scene::ad_held_word(AdHeld::help), "help");
  EXPECT_EQ(scene::ad_held_word(AdHeld::search), "search");
  EXPECT_EQ(scene::ad_held_word(AdHeld::grace), "grace");
  EXPECT_EQ(scene::ad_held_word(AdHeld::interval), "interval");
}

}  // namespace
