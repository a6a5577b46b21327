// The contraction timer on a fake clock and an in-memory store: one button starts and stops, the
// record is kept at every tap and taken up again by a new run, the texts follow a hand-worked
// series, the advice follows the details, what the record shows asks for a call, and only the
// reader clears it.
#include "tools/contraction_timer.hpp"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using testing_support::EngineFixture;

scene::Date day(int y, unsigned m, unsigned d) {
  return scene::Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

// The engine reads its time and its kept data from the two members below, so a test moves time by
// hand and looks into the store directly. The timer is made on the first call of timer(), not in
// the constructor, so a second run can be made within one test.
class ContractionTimerTest : public EngineFixture {
 protected:
  ContractionTimerTest() {
    engine.set_clock(clock);
    engine.set_store(store);
  }
  // Hands back the same controller until timer_ is reset. The texts are set before the frame is
  // run, so the first texts shown are already built from them. They are short patterns with the
  // placeholders in view, which lets a test spell out the exact result.
  ContractionTimer& timer() {
    if (timer_) return *timer_;
    auto& c = controller<ContractionTimer>("ContractionTimer", "timer");
    bind_all(c);
    c.StartLabel = "Start";
    c.StopLabel = "Stop";
    c.Idle = "idle";
    c.Running = "under way: {length}";
    c.FirstRow = "{number}: {length}";
    c.Row = "{number}: {length}, {interval} on";
    c.GlanceNone = "none";
    c.GlanceOne = "one of {length}";
    c.GlanceMany = "{count} of {length}, {interval} apart";
    c.MinutesSeconds = "{min}m{s}s";
    c.WholeMinutes = "{min}m";
    c.SecondsOnly = "{s}s";
    c.OverTwoMinutes = "over 2";
    c.SixInTen = "6 in 10";
    c.Before37 = "before 37";
    c.NotKept = "not kept";
    timer_ = &c;
    engine.run_frame();
    return c;
  }
  // A node whose text was never set gives "", the same as one set to an empty text.
  std::string text(const std::string& id) const {
    const std::string* set = engine.scene().set_text_of(handle(id));
    return set ? *set : "";
  }
  // A contraction of `length`, then `rest` until the next.
  void contraction(std::chrono::seconds length, std::chrono::seconds rest) {
    // Two starts lie length + rest apart: 40 s and then 380 s make an interval of 420 s. No frame
    // is run after the rest, so a test that checks a text depending on the time runs one itself.
    call(timer(), "StartStop");
    clock.move_on(length);
    call(timer(), "StartStop");
    clock.move_on(rest);
  }

  scene::FixedClock clock{day(2027, 7, 20)};
  scene::MemoryStore store;
  // Null until timer() makes the controller, and set back to null by the test that destroys it.
  ContractionTimer* timer_ = nullptr;
};

TEST_F(ContractionTimerTest, OneButtonStartsAndStopsAndTheRecordIsKeptAtEachTap) {
  timer();
  EXPECT_EQ(text("timer.StartStopButton"), "Start");
  EXPECT_EQ(text("timer.StateText"), "idle");
  EXPECT_FALSE(shown("timer.RecordCard"));
  EXPECT_EQ(engine.frame_asked_within(), std::nullopt) << "nothing to count";

  // The clock stands still between calls of move_on, so this is exactly the start that the tap
  // records.
  const scene::Seconds began = clock.now();
  call(timer(), "StartStop");
  EXPECT_EQ(store.tools().contraction_started, began) << "kept as soon as it starts";
  EXPECT_EQ(text("timer.StartStopButton"), "Stop");
  clock.move_on(65s);
  engine.run_frame();
  EXPECT_EQ(text("timer.StateText"), "under way: 1m5s");
  // The running text shows seconds, so a frame is wanted every second. Once stopped, a minute is
  // enough.
  EXPECT_EQ(engine.frame_asked_within(), std::chrono::milliseconds{1000}) << "it counts up";
  call(timer(), "StartStop");
  EXPECT_EQ(store.tools().contractions, (std::vector<scene::Contraction>{{began, 65s}}));
  EXPECT_EQ(store.tools().contraction_started, std::nullopt);
  // The first contraction has none before it, so its row uses the pattern without an interval.
  EXPECT_EQ(text("timer.row1"), "1: 1m5s");
  EXPECT_TRUE(shown("timer.RecordCard"));
  engine.run_frame();
  EXPECT_EQ(engine.frame_asked_within(), std::chrono::milliseconds{60000})
      << "the last hour moves on";
}

// The series of ContractionFigures' "settling in", timed with the button.
TEST_F(ContractionTimerTest, TheRecordAndTheLastHourOfAHandWorkedSeries) {
  // The starts fall at 0, 420, 780, 1080, 1350 and 1590 s, and the last rest brings the clock to
  // 1700 s.
  contraction(40s, 380s);
  contraction(45s, 315s);
  contraction(50s, 250s);
  contraction(55s, 215s);
  contraction(60s, 180s);
  contraction(65s, 45s);
  engine.run_frame();
  // The lengths add up to 315 s, and 315 / 6 = 52.5 is rounded up to 53. The five gaps span 1590
  // s, and 1590 / 5 = 318 s is 5m18s.
  EXPECT_EQ(text("timer.GlanceText"), "6 of 53s, 5m18s apart");
  // Rows run from the newest down while the numbers count from the oldest, so row1 holds number 6.
  // Its interval of 240 s has no seconds left over and takes the pattern for whole minutes.
  EXPECT_EQ(text("timer.row1"), "6: 1m5s, 4m on");
  EXPECT_EQ(text("timer.row2"), "5: 1m, 4m30s on");
  EXPECT_EQ(text("timer.row5"), "2: 45s, 7m on");
  EXPECT_EQ(text("timer.row6"), "1: 40s");
  EXPECT_FALSE(shown("timer.row7"));
  EXPECT_FALSE(shown("timer.CallNowCard"));

  // An hour after the first began, it leaves the glance; the record keeps it.
  clock.move_on(3600s - 1700s);
  // The clock is now at 3600 s, and a start exactly an hour old no longer counts. The other five
  // average 275 / 5 = 55 s, and their gaps 1170 / 4 = 292.5, rounded up to 293 s or 4m53s.
  engine.run_frame();
  EXPECT_EQ(text("timer.GlanceText"), "5 of 55s, 4m53s apart");
  EXPECT_EQ(text("timer.row6"), "1: 40s");
  clock.move_on(2h);
  engine.run_frame();
  EXPECT_EQ(text("timer.GlanceText"), "none");
}

TEST_F(ContractionTimerTest, ARunThatEndedGoesOnWhereItWas) {
  timer();
  contraction(50s, 5min);
  call(timer(), "StartStop");
  clock.move_on(20s);
  // A closed window, and a new run on the same store.
  engine.destroy(handle("timer"));
  // Without this, timer() would return the destroyed controller. The nodes of its fields are
  // destroyed as well, so nothing the next run shows can be left over from this one.
  timer_ = nullptr;
  for (const auto& f : scene::Registry::find("ContractionTimer")->fields) {
    engine.destroy(handle("timer." + f.name));
  }
  timer();
  EXPECT_EQ(text("timer.StartStopButton"), "Stop");
  // The 20 s passed with no frame run, so the new run can only have worked them out from the start
  // kept in the store.
  EXPECT_EQ(text("timer.StateText"), "under way: 20s");
  clock.move_on(25s);
  call(timer(), "StartStop");
  ASSERT_EQ(store.tools().contractions.size(), 2u);
  EXPECT_EQ(store.tools().contractions[1].length, 45s);
  // The second began 50 s + 5 min = 350 s after the first.
  EXPECT_EQ(text("timer.row1"), "2: 45s, 5m50s on");
}

TEST_F(ContractionTimerTest, WhatTheRecordShowsAsksForACallNow) {
  timer();
  contraction(2min, 1min);
  EXPECT_FALSE(shown("timer.CallNowCard")) << "2 minutes is not over 2";
  call(timer(), "StartStop");
  clock.move_on(121s);
  // The tap alone cannot show the card, as the contraction is 0 s long at that moment. This frame
  // sees it at 121 s.
  engine.run_frame();
  EXPECT_TRUE(shown("timer.CallNowCard")) << "said while it is still under way";
  EXPECT_EQ(text("timer.CallNowText"), "over 2");
  call(timer(), "StartStop");
  // All the starts now fall at 0, 180, 301, 391, 481, 571 and 661 s. The first six span 571 s,
  // within the ten minutes. The contraction of 121 s is still in the last hour, so both signs are
  // given, with a blank line between them.
  for (int k = 0; k < 5; ++k) contraction(40s, 50s);
  EXPECT_EQ(text("timer.CallNowText"), "over 2\n\n6 in 10");

  // Before 37 weeks, any contraction timed asks for a call.
  call(timer(), "AskClear");
  // Emptying the record takes away both earlier signs, so the text checked below can come from the
  // weeks alone.
  call(timer(), "Clear");
  // The due date is 31 days ahead, and 280 - 31 = 249 days is 35 weeks and 4 days.
  store.save({day(2027, 8, 20), true});  // 35+4 weeks on the clock's day
  engine.run_frame();
  EXPECT_FALSE(shown("timer.CallNowCard")) << "nothing timed";
  // A contraction that has only begun is enough; it need not be stopped first.
  call(timer(), "StartStop");
  EXPECT_TRUE(shown("timer.CallNowCard"));
  EXPECT_EQ(text("timer.CallNowText"), "before 37");
  store.save({day(2027, 7, 20 + 7 * 3), true});  // 37+0
  engine.run_frame();
  EXPECT_FALSE(shown("timer.CallNowCard"));
}

TEST_F(ContractionTimerTest, TheAdviceIsForAFirstBabyOrALaterOneOrBothWithoutDetails) {
  // With no details kept, both pieces of advice are shown, as the timer cannot tell which one
  // applies.
  const struct {
    std::optional<scene::Details> details;
    bool first, later;
  } cases[] = {
      {std::nullopt, true, true},
      {scene::Details{day(2027, 8, 4), true}, true, false},
      {scene::Details{day(2027, 8, 4), false}, false, true},
  };
  timer();
  for (const auto& c : cases) {
    if (c.details) {
      store.save(*c.details);
    } else {
      store.forget();
    }
    // The same controller serves all the cases, so each change of details has to be taken up by a
    // frame, without a new run.
    engine.run_frame();
    EXPECT_EQ(shown("timer.FirstBabyAdvice"), c.first);
    EXPECT_EQ(shown("timer.LaterBabyAdvice"), c.later);
  }
}

TEST_F(ContractionTimerTest, OnlyTheReaderClearsTheRecordAndItsLengthIsBounded) {
  timer();
  // The loop includes kept_count itself, so it times one contraction more than the record holds.
  for (std::size_t k = 0; k <= ContractionTimer::kept_count; ++k) contraction(30s, 3min);
  EXPECT_EQ(store.tools().contractions.size(), ContractionTimer::kept_count) << "the oldest goes";
  const scene::Seconds second_start = store.tools().contractions.front().start;
  // Starts are 30 s + 3 min = 210 s apart, and kept_count starts have kept_count - 1 gaps. Had one
  // been dropped from the middle, the span would be a gap longer.
  EXPECT_EQ(store.tools().contractions.back().start - second_start,
            (ContractionTimer::kept_count - 1) * 210s);
  // Clearing takes two taps: this one only opens the prompt, and KeepRecord closes it with the
  // record untouched.
  call(timer(), "AskClear");
  EXPECT_TRUE(shown("timer.ClearPrompt"));
  call(timer(), "KeepRecord");
  EXPECT_FALSE(shown("timer.ClearPrompt"));
  EXPECT_EQ(store.tools().contractions.size(), ContractionTimer::kept_count);
  call(timer(), "AskClear");
  call(timer(), "Clear");
  EXPECT_EQ(store.tools(), scene::ReaderTools{});
  EXPECT_FALSE(shown("timer.ClearPrompt"));
  EXPECT_FALSE(shown("timer.RecordCard"));
}

TEST_F(ContractionTimerTest, ATimeThatCannotBeSavedIsHeldForTheRunAndSaidSo) {
  timer();
  // Both the start and the stop below are refused by the store, yet row1 still shows the
  // contraction from what the timer holds in memory.
  store.accepts_saves = false;
  contraction(50s, 1min);
  EXPECT_TRUE(shown("timer.SaveProblem"));
  EXPECT_EQ(text("timer.SaveProblem"), "not kept");
  EXPECT_EQ(text("timer.row1"), "1: 50s");
  store.accepts_saves = true;
  // The message is not permanent: it goes once saves are accepted again.
  contraction(50s, 1min);
  EXPECT_FALSE(shown("timer.SaveProblem"));
}

}  // namespace
