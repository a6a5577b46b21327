// The controllers of the reader's own pregnancy, on a fake clock and an in-memory store: what the
// start screen, the week index and the appointments say, this week's page, setting the date
// with taps and undoing it, and forgetting the details.
#include <gtest/gtest.h>

#include "pregnancy/due_date_picker.hpp"
#include "pregnancy/forget_details.hpp"
#include "pregnancy/pregnancy_today.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using testing_support::EngineFixture;

// Wraps plain numbers in the chrono types, so the tests can write dates in the order year, month,
// day.
scene::Date day(int y, unsigned m, unsigned d) {
  return scene::Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

// Gives the engine a fixed date and a store in memory, so each text can be worked out by hand.
// Tests change the day or the details by changing `clock` and `store` directly, then run a frame.
class PregnancyTest : public EngineFixture {
 protected:
  // Both members are already built when this body runs, as members are initialised before it.
  PregnancyTest() {
    engine.set_clock(clock);
    engine.set_store(store);
  }
  // The text a controller set on node `id`, or "" when none.
  std::string text(const std::string& id) const {
    // A null pointer means that no controller has set a text, which is not the same as the node
    // having none in its scene.
    const std::string* set = engine.scene().set_text_of(handle(id));
    return set ? *set : "";
  }
  // `bind_all` gives each reference a node named after the controller and the field, such as
  // `today.SummaryCard`. The tests find the nodes by these ids.
  PregnancyToday& today_controller() {
    auto& c = controller<PregnancyToday>("PregnancyToday", "today");
    bind_all(c);
    return c;
  }
  DueDatePicker& picker_controller() {
    auto& c = controller<DueDatePicker>("DueDatePicker", "picker");
    bind_all(c);
    return c;
  }

  // All expected texts count from this Friday, 5 March 2027, unless a test sets another day.
  scene::FixedClock clock{day(2027, 3, 5)};
  scene::MemoryStore store;
};

TEST_F(PregnancyTest, WithoutDetailsTheStartScreenOffersToAddThem) {
  today_controller();
  engine.run_frame();
  EXPECT_TRUE(shown("today.NoDetailsCard"));
  EXPECT_FALSE(shown("today.SummaryCard"));
  EXPECT_FALSE(shown("today.row1"));
  EXPECT_FALSE(shown("today.NoticeCard"));
  // Week buttons count from 0, so number 17 belongs to week 18. Without a due date no week is
  // marked.
  EXPECT_EQ(text("today.weekButton17"), "");
}

TEST_F(PregnancyTest, TheStartScreenWeekIndexAndAppointmentsFollowTheDueDate) {
  // From 5 March to 4 August are 152 days, so 280 - 152 = 128 days have passed: 18 weeks and 2
  // days. Day 0 is 28 October 2026. The scan's weeks, 18+0 to 20+6, are days 126 to 146, or 3 to
  // 23 March, and 10+0 is day 70, 6 January.
  store.save({day(2027, 8, 4), true});
  today_controller();
  engine.run_frame();
  EXPECT_FALSE(shown("today.NoDetailsCard"));
  EXPECT_TRUE(shown("today.SummaryCard"));
  EXPECT_EQ(text("today.WeeksText"), "You are 18 weeks and 2 days pregnant");
  EXPECT_EQ(text("today.DaysText"), "152 days to go until your due date, 4 August 2027.");
  EXPECT_EQ(text("today.NextText"), "Next: Anomaly scan, 18+0 to 20+6 weeks: 3 to 23 March 2027");
  EXPECT_EQ(text("today.ThisWeekButton"), "Read about week 18");
  EXPECT_EQ(text("today.weekButton17"), "• 18");
  EXPECT_EQ(text("today.weekButton16"), "");
  EXPECT_EQ(text("today.rowName1"), "Booking appointment with your midwife");
  EXPECT_TRUE(text("today.rowWhen1").starts_with("Past. By 10+0 weeks: by 6 January 2027."));
  EXPECT_EQ(text("today.rowWhen6"),
            "18+0 to 20+6 weeks: 3 to 23 March 2027. It looks for 11 "
            "conditions.");
  EXPECT_TRUE(shown("today.row16"));

  // A later baby has fewer appointments: the spare rows hide.
  store.save({day(2027, 8, 4), false});
  engine.run_frame();
  EXPECT_TRUE(shown("today.row13"));
  EXPECT_FALSE(shown("today.row14"));
  EXPECT_TRUE(text("today.AppointmentsLead").starts_with("For a second or later baby"));

  // The next day, without any tap.
  clock.set(day(2027, 3, 6));
  engine.run_frame();
  EXPECT_EQ(text("today.WeeksText"), "You are 18 weeks and 3 days pregnant");
}

TEST_F(PregnancyTest, ThisWeeksButtonShowsThatPageAsTheWeekIndexDoes) {
  store.save({day(2027, 8, 4), true});
  auto& today = today_controller();
  engine.run_frame();
  // Stands for a page that was open before. It carries the tag `LevelPannels`, and the handler
  // must close it although the controller has no reference to it.
  node("other_page", true, "LevelPannels");
  call(today, "ThisWeek");
  EXPECT_TRUE(shown("today.GuideHomeMenu"));
  EXPECT_FALSE(shown("today.DietHomeMenu"));
  EXPECT_FALSE(shown("today.HomeMenu"));
  EXPECT_TRUE(shown("today.Categories"));
  EXPECT_TRUE(shown("today.title1"));
  EXPECT_FALSE(shown("today.title2"));
  EXPECT_TRUE(shown("today.panel1"));
  EXPECT_FALSE(shown("today.panel13"));
  EXPECT_FALSE(shown("other_page")) << "the page shown before is closed";
  EXPECT_TRUE(shown("today.week17")) << "week 18's page";
  EXPECT_FALSE(shown("today.week16"));
  EXPECT_FALSE(shown("today.week18"));

  // Weeks 0 to 2 go to the page of weeks 1 and 2, and past 40 to week 40's.
  for (auto [today_date, page] : {std::pair{day(2026, 10, 30), 1},
                                  {day(2026, 11, 17), 1},
                                  {day(2026, 11, 18), 2},
                                  {day(2027, 8, 20), 39}}) {
    // Pages count from 0. Counted from 28 October 2026, 30 October is 0+2 and 17 November is 2+6,
    // both on page 1. 18 November is 3+0, on page 2. 20 August 2027 is 16 days past the due date,
    // 42+2, and stays on page 39.
    clock.set(today_date);
    engine.run_frame();
    call(today, "ThisWeek");
    EXPECT_TRUE(shown("today.week" + std::to_string(page))) << page;
  }
}

TEST_F(PregnancyTest, AStoreNoticeIsShownOnTheStartScreen) {
  scene::MemoryStore with_notice(std::nullopt, "Your saved details could not be read.");
  // Replaces the fixture's store before the first frame, so the controller starts with the notice
  // already there.
  engine.set_store(with_notice);
  auto& today = today_controller();
  engine.run_frame();
  EXPECT_TRUE(shown("today.NoticeCard"));
  EXPECT_EQ(text("today.NoticeText"), "Your saved details could not be read.");
  call(today, "DismissNotice");
  // Checked without another frame: the handler itself hides the card.
  EXPECT_FALSE(shown("today.NoticeCard"));
}

TEST_F(PregnancyTest, SettingTheDateWithTapsAndUndoingIt) {
  auto& picker = picker_controller();
  engine.run_frame();
  EXPECT_FALSE(shown("picker.UndoBar"));
  // With nothing saved, the picker starts at today's date as the due date.
  call(picker, "Open");
  EXPECT_TRUE(shown("picker.PickerPage"));
  EXPECT_EQ(text("picker.DayText"), "5");
  EXPECT_EQ(text("picker.MonthText"), "March");
  EXPECT_EQ(text("picker.YearText"), "2027");
  // Five months up from 5 March give 5 August, and four days down give 1 August. That is 149 days
  // away, so 280 - 149 = 131 days have passed: 18 weeks and 5 days.
  for (int i = 0; i < 5; ++i) call(picker, "MonthUp");
  for (int i = 0; i < 4; ++i) call(picker, "DayDown");
  EXPECT_EQ(text("picker.AnswerText"),
            "Due date: 1 August 2027. You are 18 weeks and 5 days pregnant today.");
  EXPECT_EQ(text("picker.DueDateButton"), "• Due date");
  EXPECT_EQ(text("picker.PeriodButton"), "Last period");
  EXPECT_EQ(text("picker.FirstBabyButton"), "• First baby");
  call(picker, "NotFirstBaby");
  EXPECT_EQ(text("picker.FirstBabyButton"), "First baby");
  EXPECT_EQ(text("picker.LaterBabyButton"), "• Not my first");
  call(picker, "Save");
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ(store.details(), (scene::Details{day(2027, 8, 1), false}));
  EXPECT_FALSE(shown("picker.PickerPage"));
  EXPECT_TRUE(shown("picker.UndoBar"));
  EXPECT_EQ(text("picker.UndoText"), "Due date set to 1 August 2027.");
  EXPECT_FALSE(shown("picker.SaveProblem"));

  // A second change, then its undo brings back the first; undoing the first forgets it.
  call(picker, "Open");
  // The picker now opens at the saved date, not at today's, so one day up gives 2 August.
  call(picker, "DayUp");
  call(picker, "Save");
  EXPECT_EQ(store.details()->due_date, day(2027, 8, 2));
  call(picker, "Undo");
  // Undo brings back the whole record, including the answer about the first baby, and then takes
  // its own bar away.
  EXPECT_EQ(store.details(), (scene::Details{day(2027, 8, 1), false}));
  EXPECT_FALSE(shown("picker.UndoBar"));
}

TEST_F(PregnancyTest, ADateThatCannotBeRightIsRefusedWithItsReason) {
  auto& picker = picker_controller();
  engine.run_frame();
  call(picker, "Open");
  // 5 March 2028 is 366 days away, as February 2028 has 29 days. The limit of 42 weeks is 294
  // days.
  call(picker, "YearUp");
  EXPECT_TRUE(
      text("picker.AnswerText").starts_with("That due date is more than 42 weeks from today."));
  call(picker, "Save");
  // A refused date must leave the store empty and the page open, so that the reader can correct
  // it.
  EXPECT_FALSE(store.details());
  EXPECT_TRUE(shown("picker.PickerPage"));
  // This returns to 5 March 2027. Two months down give 5 January, 59 days ago, where 4 weeks allow
  // 28.
  call(picker, "YearDown");
  call(picker, "MonthDown");
  call(picker, "MonthDown");
  EXPECT_TRUE(text("picker.AnswerText").starts_with("That due date is more than 4 weeks ago"));
}

TEST_F(PregnancyTest, ThePeriodsFirstDayGivesTheDueDate280DaysOn) {
  auto& picker = picker_controller();
  engine.run_frame();
  call(picker, "Open");
  // Switching the mode keeps the due date and shows the period that belongs to it: 5 March 2027
  // less 280 days is 29 May 2026.
  call(picker, "UsePeriod");
  EXPECT_EQ(text("picker.ModeText"), "The first day of your last period");
  EXPECT_EQ(text("picker.PeriodButton"), "• Last period");
  EXPECT_EQ(text("picker.DayText"), "29") << "the period that today's date as due date implies";
  EXPECT_EQ(text("picker.MonthText"), "May");
  EXPECT_EQ(text("picker.YearText"), "2026");
  // Nine months on from 29 May 2026 is February 2027, so the year turns over on the way and the
  // day is cut to the month's last.
  for (int i = 0; i < 9; ++i) call(picker, "MonthUp");
  EXPECT_EQ(text("picker.MonthText"), "February");
  EXPECT_EQ(text("picker.DayText"), "28") << "the 29th does not exist in February 2027";
  // The day stays at 28 after the cut and does not go back to 29, so the date saved is 28 January.
  call(picker, "MonthDown");
  call(picker, "Save");
  EXPECT_EQ(store.details()->due_date, day(2027, 11, 4)) << "28 January 2027 + 280 days";
  call(picker, "Open");
  call(picker, "UsePeriod");
  // The period opens at 28 January again. Two months up give 28 March, which is after the clock's
  // 5 March.
  call(picker, "MonthUp");
  call(picker, "MonthUp");
  EXPECT_TRUE(text("picker.AnswerText")
                  .starts_with("The first day of your last period cannot be after today"));
}

TEST_F(PregnancyTest, ASaveThatIsNotKeptSaysSo) {
  // Makes the store refuse, as a folder that cannot be written would. The controller must tell the
  // reader and not act as if the details were kept.
  store.accepts_saves = false;
  auto& picker = picker_controller();
  engine.run_frame();
  call(picker, "Open");
  call(picker, "Save");
  EXPECT_TRUE(shown("picker.SaveProblem"));
  EXPECT_TRUE(text("picker.SaveProblem").starts_with("Your details could not be saved"));
}

TEST_F(PregnancyTest, ForgettingAsksFirst) {
  store.save({day(2027, 8, 4), true});
  auto& forget = controller<ForgetDetails>("ForgetDetails", "forget");
  bind_all(forget);
  engine.run_frame();
  EXPECT_FALSE(shown("forget.DoneText"));
  // Asking only opens the prompt. `Keep` closes it with the details still stored, and only
  // `Forget` removes them, so no single tap can lose them.
  call(forget, "Ask");
  EXPECT_TRUE(shown("forget.ConfirmPrompt"));
  call(forget, "Keep");
  EXPECT_FALSE(shown("forget.ConfirmPrompt"));
  EXPECT_TRUE(store.details());
  call(forget, "Ask");
  call(forget, "Forget");
  EXPECT_FALSE(store.details());
  EXPECT_FALSE(shown("forget.ConfirmPrompt"));
  EXPECT_EQ(text("forget.DoneText"), "Your details have been removed from this device.");
}

TEST_F(PregnancyTest, AnUnsetReferenceEndsTheHandlerWithTheNullReferenceFailure) {
  auto& picker = controller<DueDatePicker>("DueDatePicker", "picker");
  // Binds all references but `DayText`. For this the controller is made here and not through
  // `picker_controller`, which binds them all.
  bind_all(picker, {"DayText"});
  engine.run_frame();
  // The test depends on the order in which `Open` writes: `ModeText`, then `DayText`, where it
  // fails, then `MonthText`. Changing that order changes which of the checks below hold.
  call(picker, "Open");
  // The failure ends the handler but not the test: it is recorded as one error line that names the
  // class, the handler and the field.
  EXPECT_EQ(recorder.with_prefix("error:"),
            std::vector<std::string>{
                "error: DueDatePicker.Open: null reference: DueDatePicker.DayText is unset"});
  EXPECT_EQ(text("picker.ModeText"), "Your due date") << "the steps before it stay done";
  EXPECT_EQ(text("picker.MonthText"), "") << "the steps after it do not run";
}

}  // namespace
