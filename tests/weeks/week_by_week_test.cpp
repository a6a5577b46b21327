/*
 * Runs the three week selectors through the engine and checks which of their 39 pages are shown
 * and what they report after each tap. A test shows a chosen set of pages, calls handlers by name,
 * then compares the shown pages and the recorder's events with whole expected lists. The events
 * are shared by the ad manager, the selector and its failures, so they are cleared wherever a
 * later comparison must start afresh. Handlers go through the pages from week 1 to week 39, and
 * the tests with an unset page use that order to show how far a handler got before it failed.
 */
#include "weeks/week_by_week.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ads/admob_mannager.hpp"
#include "support/engine_fixture.hpp"

namespace {

using Pages = std::vector<int>;
using Lines = std::vector<std::string>;

// All three have the same fields and handlers. They differ here in what Back reports: only
// WeekByWeek logs "Showing".
const char* const selector_classes[] = {"WeekByWeek", "WeekByWeekdiet", "WeekByWeekold"};

// A started selector "weeks" whose pages are the nodes "weeks.week1" … "weeks.week39".
class WeekSelectorTest : public testing_support::EngineFixture {
 protected:
  // Back needs the manager's Instance. Whatever the manager records while starting is dropped, so
  // a test compares only what its own taps cause.
  void start_ad_manager() {
    controller<admob_mannager>("admob_mannager", "ads");
    engine.run_frame();
    recorder.events.clear();
  }
  // Pages in `shown_before` are shown, the rest hidden, before the selector's hooks run.
  scene::Controller& selector(const std::string& cls, const Pages& shown_before,
                              std::initializer_list<std::string> unset = {}) {
    auto& c = controller<scene::Controller>(cls, "weeks");
    bind_all(c, unset);
    for (int k = 1; k <= 39; ++k) {
      // A page listed in `unset` may have no node, so a failed lookup is skipped rather than
      // treated as an error.
      if (auto page = engine.scene().find(page_id(k))) {
        engine.scene().set_shown(*page, std::ranges::find(shown_before, k) != shown_before.end());
      }
    }
    engine.run_frame();
    return c;
  }
  static std::string page_id(int k) { return "weeks.week" + std::to_string(k); }
  // Goes through the weeks in order, so expected lists must be ascending. A page without a node
  // counts as not shown.
  Pages shown_pages() const {
    Pages out;
    for (int k = 1; k <= 39; ++k) {
      if (auto page = engine.scene().find(page_id(k)); page && engine.scene().shown(*page)) {
        out.push_back(k);
      }
    }
    return out;
  }
};

// Both ends are included: range(1, 38) leaves out only page 39. It is empty when first is greater
// than last.
Pages range(int first, int last) {
  Pages out;
  for (int k = first; k <= last; ++k) out.push_back(k);
  return out;
}

TEST_F(WeekSelectorTest, EachClassBindsThePagesInWeekOrderAndEveryButton) {
  for (const char* cls : selector_classes) {
    SCOPED_TRACE(cls);
    const scene::ClassInfo* info = scene::Registry::find(cls);
    ASSERT_NE(info, nullptr);
    // Asserted rather than expected, because the loop below indexes all 39 fields.
    ASSERT_EQ(info->fields.size(), 39u);
    for (int k = 1; k <= 39; ++k) {
      const scene::FieldInfo& f = info->fields[k - 1];
      EXPECT_EQ(f.name, "week" + std::to_string(k));
      EXPECT_EQ(f.qualified_name, std::string(cls) + ".week" + std::to_string(k));
      EXPECT_EQ(f.binding, scene::Binding::expected);
    }
    // 41 week buttons and Back. Weeks 40 and 41 have a button but no page.
    ASSERT_EQ(info->handlers.size(), 42u);
    for (int n = 1; n <= 41; ++n) {
      EXPECT_NE(info->handler("Week" + std::to_string(n) + "Button"), nullptr) << n;
    }
    EXPECT_NE(info->handler("BackButton"), nullptr);
    EXPECT_EQ(info->reads_slots, (Lines{"admob_mannager.Instance"}));
    EXPECT_TRUE(info->registers_slots.empty());
  }
}

// The presses run in order on one controller, and shown_after is the state after the last of them.
struct WeekCase {
  const char* name;
  const char* cls;
  Pages shown_before;
  Lines presses;
  Pages shown_after;
};

// GoogleTest finds this by the argument's type and prints the name in a failure, in place of the
// struct's raw bytes.
void PrintTo(const WeekCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a GoogleTest test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WeekButtons : public WeekSelectorTest, public ::testing::WithParamInterface<WeekCase> {};

TEST_P(WeekButtons, LeaveOnlyTheirPageShownAndAskForNothing) {
  const WeekCase& c = GetParam();
  // With a manager in place, an ad request made by a week button would show up in the events and
  // fail the comparison below.
  start_ad_manager();
  auto& s = selector(c.cls, c.shown_before);
  for (const auto& press : c.presses) call(s, press);
  EXPECT_EQ(shown_pages(), c.shown_after);
  EXPECT_EQ(recorder.events, Lines{}) << "no log line, ad request or failure";
}

// Weeks 40 and 41 match no page, so their buttons leave nothing shown. The other cases end with
// exactly one page, whether none, one, several or all were shown before. The case names become
// test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeekButtons,
    ::testing::Values(
        WeekCase{"MiddlePageAfterAnother", "WeekByWeek", {5}, {"Week12Button"}, {12}},
        WeekCase{"FirstPage", "WeekByWeekdiet", {}, {"Week1Button"}, {1}},
        WeekCase{"LastPage", "WeekByWeekold", {1}, {"Week39Button"}, {39}},
        WeekCase{"AlreadyShownPage", "WeekByWeek", {20}, {"Week20Button"}, {20}},
        WeekCase{"Week40HidesAll", "WeekByWeek", {30}, {"Week40Button"}, {}},
        WeekCase{"Week41HidesAll", "WeekByWeekdiet", {30}, {"Week41Button"}, {}},
        WeekCase{"PressedTwice", "WeekByWeekold", {}, {"Week7Button", "Week7Button"}, {7}},
        WeekCase{"OneAfterAnother", "WeekByWeekdiet", {}, {"Week3Button", "Week38Button"}, {38}},
        WeekCase{"SeveralShownBefore", "WeekByWeekold", {2, 20, 39}, {"Week20Button"}, {20}},
        WeekCase{"AllShownBefore", "WeekByWeek", range(1, 39), {"Week2Button"}, {2}},
        WeekCase{"SeveralShownThenWeek41", "WeekByWeekold", {1, 2, 39}, {"Week41Button"}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// events_per_tap is the full list in order, so an extra, missing or swapped event fails the case.
struct BackCase {
  const char* cls;
  bool interstitial_ready;
  Pages shown_before;
  Lines events_per_tap;
};

void PrintTo(const BackCase& c, std::ostream* os) {
  *os << c.cls << (c.interstitial_ready ? " ready" : " not ready");
}

class BackButton : public WeekSelectorTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackButton, HidesEveryPageAndAsksForAnInterstitialOnEachTap) {
  const BackCase& c = GetParam();
  start_ad_manager();
  // Set before the tap, since the handler's request asks for readiness and shows an ad only on a
  // yes.
  recorder.interstitial_ready = c.interstitial_ready;
  auto& s = selector(c.cls, c.shown_before);
  call(s, "BackButton");
  EXPECT_EQ(shown_pages(), Pages{});
  EXPECT_EQ(recorder.events, c.events_per_tap);
  // Without this the second comparison would see the events of both taps. By then every page is
  // already hidden, and the request is still made.
  recorder.events.clear();
  call(s, "BackButton");
  EXPECT_EQ(recorder.events, c.events_per_tap) << "the second tap asks again";
}

// In every case a load comes first and the readiness question second. "Showing" is logged by
// WeekByWeek even when no ad was ready, so it does not prove that one was shown.
INSTANTIATE_TEST_SUITE_P(
    Classes, BackButton,
    ::testing::Values(
        BackCase{"WeekByWeek",
                 true,
                 {12},
                 {"ads: load", "ads: ready? yes", "ads: show", "info: Showing"}},
        BackCase{"WeekByWeek", false, {}, {"ads: load", "ads: ready? no", "info: Showing"}},
        BackCase{"WeekByWeekdiet", true, {1, 39}, {"ads: load", "ads: ready? yes", "ads: show"}},
        BackCase{"WeekByWeekdiet", false, {}, {"ads: load", "ads: ready? no"}},
        BackCase{
            "WeekByWeekold", true, range(1, 39), {"ads: load", "ads: ready? yes", "ads: show"}},
        BackCase{"WeekByWeekold", false, {}, {"ads: load", "ads: ready? no"}}),
    [](const auto& test) {
      // Class and readiness together make the six names distinct, as in WeekByWeekdietNotReady.
      return std::string(test.param.cls) + (test.param.interstitial_ready ? "Ready" : "NotReady");
    });

TEST_F(WeekSelectorTest, UnsetFirstPageEndsEveryHandlerBeforeAnyChange) {
  start_ad_manager();
  // week1 is the first page each handler touches, so the failure comes before pages 3 and 39 are
  // hidden and before Back reaches the ad manager.
  auto& s = selector("WeekByWeek", {3, 39}, {"week1"});
  for (const char* handler : {"Week1Button", "Week5Button", "Week40Button", "BackButton"}) {
    SCOPED_TRACE(handler);
    call(s, handler);
    EXPECT_EQ(shown_pages(), (Pages{3, 39}));
    EXPECT_EQ(recorder.events, (Lines{"error: WeekByWeek." + std::string(handler) +
                                      ": null reference: WeekByWeek.week1 is unset"}));
    // Each handler's error is compared alone, so the one before it must be gone.
    recorder.events.clear();
  }
}

TEST_F(WeekSelectorTest, UnsetMiddlePageEndsTheWeekHandlerThere) {
  // No ad manager is started, as week buttons do not use it. Page 3 is hidden and page 5 shown
  // before the handler fails at week20, which leaves page 25 as it was.
  auto& s = selector("WeekByWeekdiet", {3, 25}, {"week20"});
  call(s, "Week5Button");
  EXPECT_EQ(shown_pages(), (Pages{5, 25})) << "pages 1-19 set, 21-39 untouched";
  EXPECT_EQ(recorder.events,
            (Lines{"error: WeekByWeekdiet.Week5Button: null reference: WeekByWeekdiet.week20 is "
                   "unset"}));

  // Once the field is bound, the same tap gets past week20 and hides page 25 too.
  bind_field(s, "week20", "weeks.week20");
  call(s, "Week5Button");
  EXPECT_EQ(shown_pages(), (Pages{5})) << "the next tap starts again from the first page";
}

TEST_F(WeekSelectorTest, UnsetLastPageEndsTheBackHandlerBeforeTheAdRequest) {
  start_ad_manager();
  // Pages 1 to 38 are hidden before the handler reaches the unset last one. The manager is
  // running, so the lack of ad events comes from the failure and not from a missing manager.
  auto& s = selector("WeekByWeek", range(1, 38), {"week39"});
  call(s, "BackButton");
  EXPECT_EQ(shown_pages(), Pages{});
  EXPECT_EQ(recorder.events,
            (Lines{"error: WeekByWeek.BackButton: null reference: WeekByWeek.week39 is unset"}))
      << "no interstitial request, no \"Showing\"";
}

// The handler hides the pages first and reads Instance afterwards, so a missing manager costs the
// ad request but not the hiding.
TEST_F(WeekSelectorTest, BackWithoutAnAdManagerHidesThePagesThenFails) {
  for (const char* cls : selector_classes) {
    SCOPED_TRACE(cls);
    auto& s = selector(cls, {4, 17});
    call(s, "BackButton");
    EXPECT_EQ(shown_pages(), Pages{});
    // Asserted, because the next check reads the first event.
    ASSERT_EQ(recorder.events.size(), 1u) << "no interstitial request, no \"Showing\"";
    // Only the beginning of the message is compared; what follows the slot's name is left open.
    EXPECT_TRUE(recorder.events[0].starts_with(
        "error: " + std::string(cls) + ".BackButton: null reference: admob_mannager.Instance"))
        << recorder.events[0];
    recorder.events.clear();
    // Each class is created under the same name "weeks" with the same page ids, so the controller
    // and its pages must go before the next round.
    engine.destroy(handle("weeks"));
    for (int k = 1; k <= 39; ++k) engine.destroy(handle(page_id(k)));
  }
}

}  // namespace
