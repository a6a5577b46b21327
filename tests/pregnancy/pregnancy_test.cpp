// The controllers of the reader's own pregnancy, on a fake clock and an in-memory store, in the
// bundled guide's words: what the start screen, the week index and the appointments say, the way
// to this week's page, setting the date with taps and undoing it, and forgetting the details.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dating/calendar.hpp"
#include "pregnancy/due_date_picker.hpp"
#include "pregnancy/forget_details.hpp"
#include "pregnancy/pregnancy_today.hpp"
#include "scenefile/scene_file.hpp"
#include "store/details_format.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using testing_support::EngineFixture;

// Wraps plain numbers in the chrono types, so the tests can write dates in the order year, month,
// day.
scene::Date day(int y, unsigned m, unsigned d) {
  return scene::Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

class PregnancyTest : public EngineFixture {
 protected:
  PregnancyTest() {
    engine.set_clock(clock);
    engine.set_store(store);
  }
  // The text a controller set on node `id`, or "" when none.
  std::string text(const std::string& id) const {
    const std::string* set = engine.scene().set_text_of(handle(id));
    return set ? *set : "";
  }
  PregnancyToday& today_controller() {
    auto& c = controller<PregnancyToday>("PregnancyToday", "today");
    bind_all(c);
    give_guide_words(c);
    return c;
  }
  DueDatePicker& picker_controller() {
    auto& c = controller<DueDatePicker>("DueDatePicker", "picker");
    bind_all(c);
    give_guide_words(c);
    return c;
  }
  // The words that the bundled guide gives its controller of the same id.
  static void give_guide_words(scene::Controller& c) {
    static const scenefile::SceneDesc guide =
        scenefile::read_scene_file(GUIDE_SOURCE_DIR "/content/guide.yaml");
    for (const scenefile::ControllerDesc& desc : guide.controllers) {
      if (desc.id != c.id()) continue;
      for (const scenefile::TextDesc& t : desc.texts) t.field->text(c) = t.value;
    }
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
  store.save({day(2027, 8, 4), true});
  today_controller();
  engine.run_frame();
  EXPECT_FALSE(shown("today.NoDetailsCard"));
  EXPECT_TRUE(shown("today.SummaryCard"));
  EXPECT_EQ(text("today.WeeksText"), "You are 18 weeks and 2 days pregnant");
  EXPECT_EQ(text("today.DaysText"), "152 days to go until your due date, 4 August 2027.");
  // The anomaly scan's weeks have begun: it is now, not next.
  EXPECT_EQ(text("today.NextText"), "Now: Anomaly scan, 18+0 to 20+6 weeks: 3 to 23 March 2027");
  EXPECT_EQ(text("today.ThisWeekButton"), "Read about week 18");
  EXPECT_EQ(text("today.weekButton17"), "• 18");
  EXPECT_EQ(text("today.weekButton16"), "");
  EXPECT_EQ(text("today.rowName1"), "Booking appointment with your midwife");
  EXPECT_TRUE(text("today.rowWhen1")
                  .starts_with("Not booked yet? Contact a midwife now. By 10+0 weeks: by 6 "
                               "January 2027."));
  EXPECT_EQ(text("today.rowWhen6"),
            "Now. 18+0 to 20+6 weeks: 3 to 23 March 2027. It looks for 11 conditions.");
  EXPECT_EQ(text("today.rowWhen7"), "25+0 to 25+6 weeks: 21 to 27 April 2027.");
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

// The start card from before the pregnancy's first day to a due date kept a year after it.
TEST_F(PregnancyTest, TheStartCardDayByDay) {
  store.save({day(2027, 8, 4), true});  // the first day of the last period: 28 October 2026
  today_controller();
  struct {
    scene::Date today;
    const char* weeks;
    const char* days_start;
    const char* says;       // further on in the days' line
    const char* next;       // "" when the line is hidden
    const char* this_week;  // "" when the button is hidden
  } cases[] = {
      {day(2026, 10, 27), "Your pregnancy weeks have not started yet", "281 days to go", "",
       "Next: Booking appointment with your midwife, By 10+0 weeks: by 6 January 2027",
       "Read about weeks 1 and 2"},
      {day(2027, 8, 3), "You are 39 weeks and 6 days pregnant",
       "1 day to go until your due date, 4 August 2027.", "",
       "Next: Antenatal appointment at 40 weeks, 40+0 to 40+6 weeks: 4 to 10 August 2027",
       "Read about week 39"},
      {day(2027, 8, 4), "You are 40 weeks and 0 days pregnant",
       "Your due date is today, 4 August 2027. Many babies come after it.",
       "If your baby moves less than usual, call your maternity unit at once, day or night.",
       "Now: Antenatal appointment at 40 weeks, 40+0 to 40+6 weeks: 4 to 10 August 2027",
       "Read about week 40"},
      {day(2027, 8, 14), "You are 41 weeks and 3 days pregnant",
       "Your due date was 10 days ago, 4 August 2027. Many babies come after it.",
       "from 41 weeks to start your labour (an induction)",
       "Now: Antenatal appointment at 41 weeks, 41+0 to 41+6 weeks: 11 to 17 August 2027",
       "Read about week 40"},
      {day(2027, 8, 18), "You are 42 weeks and 0 days pregnant",
       "Your due date was 14 days ago, 4 August 2027. Call your maternity unit today if you have "
       "not yet agreed a plan",
       "If your baby moves less than usual, call your maternity unit at once, day or night.", "",
       "Read about week 40"},
      {day(2028, 8, 3), "Has your baby arrived?",
       "Your due date was 4 August 2027, so the guide has stopped counting your weeks.",
       "If you are still pregnant, call your maternity unit today.", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(dating::iso(c.today));
    clock.set(c.today);
    engine.run_frame();
    EXPECT_EQ(text("today.WeeksText").rfind(c.weeks, 0), 0u) << text("today.WeeksText");
    const std::string days = text("today.DaysText");
    EXPECT_TRUE(days.starts_with(c.days_start)) << days;
    EXPECT_NE(days.find(c.says), std::string::npos) << days;
    EXPECT_EQ(shown("today.NextText") ? text("today.NextText") : "", c.next);
    EXPECT_EQ(shown("today.ThisWeekButton") ? text("today.ThisWeekButton") : "", c.this_week);
  }
  // Past week 42 no week is this week's.
  EXPECT_EQ(text("today.weekButton39"), "");
  EXPECT_EQ(text("today.WeekIndexNote"), "Your due date has passed, so no week is marked.");
}

// The appointments as the reader sees them: each kind of when, the mark of one whose days have
// gone (never just "past" for the booking, nor for the whooping cough vaccine before the birth),
// and the notes.
TEST_F(PregnancyTest, TheAppointmentsDayByDay) {
  today_controller();
  const scene::Date first_due = day(2027, 8, 4), later_due = day(2028, 2, 29);
  struct {
    scene::Date due;
    bool first_baby;
    scene::Date today;
    int row;
    const char* name;
    const char* when_start;
  } cases[] = {
      {first_due, true, day(2027, 3, 23), 6, "Anomaly scan",
       "Now. 18+0 to 20+6 weeks: 3 to 23 March 2027. It looks for 11 conditions."},
      // 33+0 weeks.
      {first_due, true, day(2027, 6, 16), 1, "Booking appointment with your midwife",
       "Not booked yet? Contact a midwife now. By 10+0 weeks: by 6 January 2027. Blood tests"},
      {first_due, true, day(2027, 6, 16), 2, "Dating scan",
       "Past. 10+0 to 13+6 weeks: 6 January to 2 February 2027."},
      {first_due, true, day(2027, 6, 16), 3, "Combined screening test",
       "Past. 11+2 to 14+1 weeks: 15 January to 4 February 2027. For Down's"},
      {first_due, true, day(2027, 6, 16), 5, "Whooping cough vaccine",
       "Not had it yet? Ask your midwife for it now. 16+0 to 32+0 weeks: 17 February to 9 June "
       "2027. Best by 32 weeks; it can still be given later, up to labour."},
      {first_due, true, day(2027, 6, 16), 8, "Antenatal appointment at 28 weeks",
       "Past. 28+0 to 28+6 weeks: 12 to 18 May 2027. Blood tests for anaemia and for antibodies "
       "against your baby's blood, and the first anti-D injection if you are rhesus negative."},
      {first_due, true, day(2027, 6, 16), 9, "RSV vaccine",
       "Now. From 28+0 weeks: from 12 May 2027. It helps"},
      {first_due, true, day(2027, 6, 16), 11, "Antenatal appointment at 34 weeks",
       "34+0 to 34+6 weeks: 23 to 29 June 2027. The second anti-D injection"},
      {first_due, true, day(2027, 6, 16), 16, "Flu vaccine",
       "At any stage of pregnancy. Offered in the flu season."},
      // The due date.
      {later_due, false, later_due, 5, "Whooping cough vaccine",
       "Not had it yet? Ask your midwife for it now. 16+0 to 32+0 weeks: 14 September 2027 to 4 "
       "January 2028."},
      {later_due, false, later_due, 12, "Antenatal appointment at 41 weeks",
       "41+0 to 41+6 weeks: 7 to 13 March 2028. If your baby has not come"},
      // 43+0 weeks: the weeks are no longer counted.
      {first_due, true, day(2027, 8, 25), 1, "Booking appointment with your midwife",
       "Past. By 10+0 weeks"},
      {first_due, true, day(2027, 8, 25), 5, "Whooping cough vaccine", "Past. 16+0 to 32+0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(dating::iso(c.today) + " row " + std::to_string(c.row));
    store.save({c.due, c.first_baby});
    clock.set(c.today);
    engine.run_frame();
    const std::string k = std::to_string(c.row);
    EXPECT_EQ(text("today.rowName" + k), c.name);
    EXPECT_TRUE(text("today.rowWhen" + k).starts_with(c.when_start)) << text("today.rowWhen" + k);
  }
}

// The appointments open on what is now and ahead: the past ones fold under one line, which
// unfolds them, and fold again when the screen closes.
TEST_F(PregnancyTest, ThePastAppointmentsFoldUnderOneLine) {
  store.save({day(2027, 8, 4), true});
  auto& today = today_controller();
  engine.run_frame();
  call(today, "OpenAppointments");
  // At 18 weeks the dating scan, the combined test and the 16-week check-up are past; the
  // booking, if missed, still wants doing.
  for (int k : {2, 3, 4}) EXPECT_FALSE(shown("today.row" + std::to_string(k))) << k;
  for (int k : {1, 5}) EXPECT_TRUE(shown("today.row" + std::to_string(k))) << k;
  EXPECT_TRUE(shown("today.ShowPastButton"));
  EXPECT_FALSE(shown("today.HidePastButton"));
  call(today, "ShowPast");
  for (int k : {2, 3, 4}) EXPECT_TRUE(shown("today.row" + std::to_string(k))) << k;
  EXPECT_FALSE(shown("today.ShowPastButton"));
  EXPECT_TRUE(shown("today.HidePastButton"));
  call(today, "HidePast");
  EXPECT_FALSE(shown("today.row2"));
  call(today, "ShowPast");
  call(today, "CloseAppointments");
  call(today, "OpenAppointments");
  EXPECT_FALSE(shown("today.row2")) << "folded again";

  // Before any is past there is nothing to fold, and the booking is now from the first day.
  store.save({day(2027, 11, 20), true});
  engine.run_frame();
  EXPECT_TRUE(shown("today.row2"));
  EXPECT_FALSE(shown("today.ShowPastButton"));
  EXPECT_FALSE(shown("today.HidePastButton"));
  EXPECT_TRUE(text("today.NextText").starts_with("Now: Booking appointment"));
}

// The button goes to this week's page by the taps a reader would make: the engine asks its way
// to the week index's button of that page, and taps it there (the bundled guide's walk test
// follows it on the real screens).
TEST_F(PregnancyTest, ThisWeeksButtonTapsThatWeeksButtonOfTheWeekIndex) {
  class Recorded final : public scene::Wayfinder {
   public:
    std::optional<std::vector<std::string>> taps_to(scene::Engine& e,
                                                    scene::NodeHandle button) override {
      asked.push_back(e.scene().id(button));
      return std::vector<std::string>{};
    }
    std::vector<std::string> asked;
  } ways;
  engine.set_wayfinder(ways);
  auto& today = today_controller();
  engine.run_frame();
  call(today, "ThisWeek");
  EXPECT_EQ(ways.asked, std::vector<std::string>{}) << "without details there is no week";

  store.save({day(2027, 8, 4), true});
  // Weeks 0 to 2 go to the page of weeks 1 and 2, and past 40 to week 40's.
  for (auto [today_date, button] : {std::pair{day(2027, 3, 5), 17},
                                    {day(2026, 10, 30), 1},
                                    {day(2026, 11, 17), 1},
                                    {day(2026, 11, 18), 2},
                                    {day(2027, 8, 20), 39}}) {
    clock.set(today_date);
    engine.run_frame();
    call(today, "ThisWeek");
    EXPECT_EQ(ways.asked.back(), "today.weekButton" + std::to_string(button)) << button;
  }
  EXPECT_EQ(recorder.with_prefix("error:"), std::vector<std::string>{});
}

// The start screen says what the trouble means in the scene's words, and the store's own account
// only behind a tap.
TEST_F(PregnancyTest, AnUnreadableFileIsSaidPlainlyWithTheFileBehindATap) {
  scene::MemoryStore with_notice(
      std::nullopt, "A log's account.",
      {.unreadable = true, .fault = "the file is empty", .kept_as = "/x/details.unreadable-1"});
  engine.set_store(with_notice);
  auto& today = today_controller();
  engine.run_frame();
  EXPECT_TRUE(shown("today.NoticeCard"));
  EXPECT_TRUE(shown("today.UnreadableText"));
  EXPECT_FALSE(shown("today.NotKeptText"));
  EXPECT_FALSE(shown("today.NoticeDetails"));
  EXPECT_EQ(text("today.UnreadableText"), "") << "the scene's own words";
  call(today, "ShowNoticeDetails");
  EXPECT_TRUE(shown("today.NoticeDetails"));
  EXPECT_FALSE(shown("today.NoticeDetailsButton"));
  EXPECT_EQ(text("today.NoticeDetails"),
            "The file could not be read (the file is empty). It is kept as "
            "/x/details.unreadable-1, so nothing in it is lost.");
  call(today, "DismissNotice");
  EXPECT_FALSE(shown("today.NoticeCard"));
}

// Each trouble's account, in the scene's words with the store's facts filled in.
TEST_F(PregnancyTest, TheAccountBehindTheTapSaysEachTroubleInTheScenesWords) {
  struct Case {
    scene::StoreTrouble trouble;
    const char* account;
  } cases[] = {
      {{.not_kept = true,
        .folder = "/home/a/.local/share/guide",
        .reason = "Read-only file system"},
       "The guide cannot save in the folder /home/a/.local/share/guide (Read-only file system)."},
      {{.not_kept = true, .reason = "no home folder was found"},
       "The guide cannot save your details: no home folder was found."},
      {{.unreadable = true, .not_kept = true, .fault = "line 2: an unknown key 'x'"},
       "The file could not be read (line 2: an unknown key 'x'), and could not be moved aside "
       "either, so the guide will not save over it and will forget your details when it closes."},
      {{.unreadable = true,
        .not_kept = true,
        .fault = "the file is empty",
        .kept_as = "/d/details.unreadable-2",
        .folder = "/d",
        .reason = "Permission denied"},
       "The file could not be read (the file is empty). It is kept as /d/details.unreadable-2, so "
       "nothing in it is lost. The guide cannot save in the folder /d (Permission denied)."},
  };
  auto& today = today_controller();
  for (const Case& c : cases) {
    scene::MemoryStore troubled(std::nullopt, "A log's account.", c.trouble);
    engine.set_store(troubled);
    today.start();
    EXPECT_TRUE(shown("today.NoticeCard")) << c.account;
    EXPECT_EQ(shown("today.UnreadableText"), c.trouble.unreadable) << c.account;
    EXPECT_EQ(shown("today.NotKeptText"), c.trouble.not_kept) << c.account;
    call(today, "ShowNoticeDetails");
    EXPECT_EQ(text("today.NoticeDetails"), c.account);
  }
}

TEST_F(PregnancyTest, SettingTheDateWithTapsAndUndoingIt) {
  auto& picker = picker_controller();
  engine.run_frame();
  EXPECT_FALSE(shown("picker.UndoBar"));
  call(picker, "Open");
  EXPECT_TRUE(shown("picker.PickerPage"));
  // 20 weeks after today, 5 March 2027: a plausible date, a few taps from most readers'.
  EXPECT_EQ(text("picker.DayText"), "23");
  EXPECT_EQ(text("picker.MonthText"), "July");
  EXPECT_EQ(text("picker.YearText"), "2027");
  call(picker, "MonthUp");
  for (int i = 0; i < 22; ++i) call(picker, "DayDown");
  EXPECT_EQ(text("picker.AnswerText"),
            "Due date: 1 August 2027. You are 18 weeks and 5 days pregnant today.");
  EXPECT_EQ(text("picker.DueDateButton"), "• Due date");
  EXPECT_EQ(text("picker.PeriodButton"), "Last period");
  EXPECT_EQ(text("picker.FirstBabyButton"), "• First baby");
  call(picker, "NotFirstBaby");
  EXPECT_EQ(text("picker.FirstBabyButton"), "First baby");
  EXPECT_EQ(text("picker.LaterBabyButton"), "• Not my first");
  call(picker, "Save");
  EXPECT_EQ(store.details(), (scene::Details{day(2027, 8, 1), false}));
  EXPECT_FALSE(shown("picker.PickerPage"));
  EXPECT_TRUE(shown("picker.UndoBar"));
  EXPECT_EQ(text("picker.UndoText"), "Due date set to 1 August 2027.");
  EXPECT_FALSE(shown("picker.SaveProblem"));

  // A second change, then its undo brings back the first; undoing the first forgets it.
  call(picker, "Open");
  call(picker, "DayUp");
  call(picker, "Save");
  EXPECT_EQ(store.details()->due_date, day(2027, 8, 2));
  call(picker, "Undo");
  EXPECT_EQ(store.details(), (scene::Details{day(2027, 8, 1), false}));
  EXPECT_FALSE(shown("picker.UndoBar"));
}

// Put away, the confirmation takes its undo with it, as does opening the picker again.
TEST_F(PregnancyTest, TheSavesConfirmationClosesWithItsUndo) {
  auto& picker = picker_controller();
  engine.run_frame();
  call(picker, "Open");
  call(picker, "Save");
  ASSERT_TRUE(shown("picker.UndoBar"));
  call(picker, "CloseUndo");
  EXPECT_FALSE(shown("picker.UndoBar"));
  call(picker, "Undo");
  EXPECT_TRUE(store.details()) << "nothing left to undo";
  call(picker, "Open");
  call(picker, "DayUp");
  call(picker, "Save");
  call(picker, "Open");
  EXPECT_FALSE(shown("picker.UndoBar"));
  call(picker, "Cancel");
  call(picker, "Undo");
  EXPECT_EQ(store.details()->due_date, day(2027, 7, 24));
}

// The undo of a first save lets go of the due date alone: the reader's numbers and the rest of
// what her tools keep stay.
TEST_F(PregnancyTest, UndoingAFirstSaveKeepsWhatTheToolsKeep) {
  scene::ReaderTools tools;
  tools.numbers.unit = "020 7946 0000";
  tools.ticked = {"bag_mark_1"};
  store.save_tools(tools);
  auto& picker = picker_controller();
  engine.run_frame();
  call(picker, "Open");
  call(picker, "Save");
  ASSERT_TRUE(store.details());
  call(picker, "Undo");
  EXPECT_FALSE(store.details());
  EXPECT_EQ(store.tools(), tools);
}

TEST_F(PregnancyTest, ADateThatCannotBeRightIsRefusedWithItsReason) {
  auto& picker = picker_controller();
  engine.run_frame();
  call(picker, "Open");
  EXPECT_TRUE(shown("picker.AnswerText"));
  EXPECT_TRUE(shown("picker.SaveButton"));
  EXPECT_FALSE(shown("picker.RefusalText"));
  EXPECT_FALSE(shown("picker.SaveDisabled"));
  call(picker, "YearUp");
  // Said as a warning, in place of the answer, and Save stands aside for one that takes no tap.
  EXPECT_TRUE(
      text("picker.RefusalText").starts_with("That due date is more than 42 weeks from today."));
  EXPECT_TRUE(shown("picker.RefusalText"));
  EXPECT_FALSE(shown("picker.AnswerText"));
  EXPECT_FALSE(shown("picker.SaveButton"));
  EXPECT_TRUE(shown("picker.SaveDisabled"));
  call(picker, "Save");
  EXPECT_FALSE(store.details());
  EXPECT_TRUE(shown("picker.PickerPage"));
  call(picker, "YearDown");
  EXPECT_TRUE(shown("picker.SaveButton"));
  EXPECT_FALSE(shown("picker.RefusalText"));
  for (int i = 0; i < 6; ++i) call(picker, "MonthDown");
  EXPECT_TRUE(text("picker.RefusalText").starts_with("That due date is more than 4 weeks ago"));
}

TEST_F(PregnancyTest, ThePeriodsFirstDayGivesTheDueDate280DaysOn) {
  auto& picker = picker_controller();
  engine.run_frame();
  call(picker, "Open");
  call(picker, "UsePeriod");
  EXPECT_EQ(text("picker.ModeText"), "The first day of your last period");
  EXPECT_EQ(text("picker.PeriodButton"), "• Last period");
  EXPECT_EQ(text("picker.DayText"), "16") << "the period that the first due date implies";
  EXPECT_EQ(text("picker.MonthText"), "October");
  EXPECT_EQ(text("picker.YearText"), "2026");
  for (int i = 0; i < 15; ++i) call(picker, "DayUp");
  for (int i = 0; i < 4; ++i) call(picker, "MonthUp");
  EXPECT_EQ(text("picker.MonthText"), "February");
  EXPECT_EQ(text("picker.DayText"), "28") << "the 29th does not exist in February 2027";
  call(picker, "MonthDown");
  call(picker, "Save");
  EXPECT_EQ(store.details()->due_date, day(2027, 11, 4)) << "28 January 2027 + 280 days";
  call(picker, "Open");
  call(picker, "UsePeriod");
  call(picker, "MonthUp");
  call(picker, "MonthUp");
  EXPECT_TRUE(text("picker.RefusalText")
                  .starts_with("The first day of your last period cannot be after today"));
  // A period too long ago is said of the period, not of the due date it gives.
  call(picker, "YearDown");
  call(picker, "YearDown");
  EXPECT_TRUE(text("picker.RefusalText").starts_with("That last period began more than 44 weeks"));
}

// At the first and last days that `--today` takes, the picker saves only a date that the details
// file reads back as saved, and its steppers stop at the ends of that range, however many taps.
TEST_F(PregnancyTest, ThePickerSavesOnlyDatesThatReadBackAtTheExtremes) {
  struct Case {
    scene::Date today;
    std::vector<std::string> taps;
    const char* saved;  // "refused": the picker stays open
  } cases[] = {
      {day(9999, 12, 31), {"MonthUp"}, "9999-12-31"},
      {day(9999, 12, 31), {"DayUp"}, "9999-12-31"},
      {day(9999, 12, 31), {"YearUp"}, "9999-12-31"},
      {day(9999, 12, 20), std::vector<std::string>(40, "DayUp"), "9999-12-31"},
      // A period 280 days before the last day is as late as one can be: its day + stops.
      {day(9999, 12, 31), {"UsePeriod"}, "9999-12-31"},
      {day(9999, 12, 31), {"UsePeriod", "DayUp"}, "9999-12-31"},
      // The picker opens 20 weeks after today: as many days back and more reach the first day.
      {day(1900, 1, 1), std::vector<std::string>(141, "DayDown"), "1900-01-01"},
      {day(1900, 1, 1), {"YearDown"}, "1900-01-01"},
      {day(1900, 1, 28), std::vector<std::string>(200, "DayDown"), "1900-01-01"},
      // The year no longer wraps round after some 23 000 taps.
      {day(2027, 3, 5), std::vector<std::string>(23000, "YearUp"), "refused"},
      {day(2027, 3, 5), std::vector<std::string>(23000, "YearDown"), "refused"},
  };
  auto& picker = picker_controller();
  engine.run_frame();
  for (const Case& c : cases) {
    const std::string what =
        dating::iso(c.today) + " " + c.taps.back() + " x" + std::to_string(c.taps.size());
    store.forget();
    clock.set(c.today);
    call(picker, "Open");
    for (const std::string& tap : c.taps) call(picker, tap);
    const int year = std::stoi(text("picker.YearText"));
    EXPECT_TRUE(year >= 1900 && year <= 9999) << what << ": " << year;
    call(picker, "Save");
    const std::optional<scene::Details>& saved = store.details();
    EXPECT_EQ(saved ? dating::iso(saved->due_date) : "refused", c.saved) << what;
    if (saved) {
      const auto read_back = store::parse_details(store::format_details({*saved, {}}));
      const auto* kept = std::get_if<store::Kept>(&read_back);
      EXPECT_TRUE(kept && kept->details == *saved) << what;
    } else {
      EXPECT_TRUE(shown("picker.PickerPage")) << what;
    }
  }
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
  give_guide_words(forget);
  engine.run_frame();
  EXPECT_FALSE(shown("forget.DoneBar"));
  EXPECT_TRUE(shown("forget.ForgetButton"));
  call(forget, "Ask");
  EXPECT_TRUE(shown("forget.ConfirmPrompt"));
  call(forget, "Keep");
  EXPECT_FALSE(shown("forget.ConfirmPrompt"));
  EXPECT_TRUE(store.details());
  call(forget, "Ask");
  call(forget, "Forget");
  EXPECT_FALSE(store.details());
  EXPECT_FALSE(shown("forget.ConfirmPrompt"));
  EXPECT_TRUE(shown("forget.DoneBar"));
  EXPECT_EQ(text("forget.DoneText"), "Your details have been removed from this device.");
  engine.run_frame();
  EXPECT_FALSE(shown("forget.ForgetButton")) << "nothing is left to forget";
  EXPECT_TRUE(shown("forget.DoneBar"));
  call(forget, "CloseDone");
  EXPECT_FALSE(shown("forget.DoneBar"));
}

// The confirmation belongs to the page it was given on, and the button to details held.
TEST_F(PregnancyTest, TheRemovalsConfirmationLeavesWithItsPage) {
  store.save({day(2027, 8, 4), true});
  auto& forget = controller<ForgetDetails>("ForgetDetails", "forget");
  bind_all(forget);
  engine.run_frame();
  call(forget, "Forget");
  engine.run_frame();
  EXPECT_TRUE(shown("forget.DoneBar"));
  engine.scene().set_shown(handle("forget.DetailsPage"), false);
  engine.run_frame();
  EXPECT_FALSE(shown("forget.DoneBar"));
  store.save({day(2027, 8, 4), true});
  engine.run_frame();
  EXPECT_TRUE(shown("forget.ForgetButton"));
}

TEST_F(PregnancyTest, AnUnsetReferenceEndsTheHandlerWithTheNullReferenceFailure) {
  auto& picker = controller<DueDatePicker>("DueDatePicker", "picker");
  bind_all(picker, {"DayText"});
  give_guide_words(picker);
  engine.run_frame();
  call(picker, "Open");
  EXPECT_EQ(recorder.with_prefix("error:"),
            std::vector<std::string>{
                "error: DueDatePicker.Open: null reference: DueDatePicker.DayText is unset"});
  EXPECT_EQ(text("picker.ModeText"), "Your due date") << "the steps before it stay done";
  EXPECT_EQ(text("picker.MonthText"), "") << "the steps after it do not run";
}

// "Add to calendar": the appointments still to come, each its window of days, worked out by hand
// for a first baby due on 4 August 2027, from 5 March 2027 (the last period began on 28 October
// 2026); and what the appointments say of the file.
class RecordingCalendar final : public scene::Calendar {
 public:
  scene::CalendarResult add(const std::vector<scene::CalendarEvent>& given,
                            scene::Seconds now) override {
    events = given;
    stamped = now;
    return result;
  }
  bool forget() override {
    events.clear();
    return true;
  }
  std::vector<scene::CalendarEvent> events;
  std::optional<scene::Seconds> stamped;
  scene::CalendarResult result{true, "/home/sam/.local/share/guide/appointments.ics", ""};
};

TEST_F(PregnancyTest, TheAppointmentsStillToComeGoToTheCalendar) {
  RecordingCalendar calendar;
  store.save({day(2027, 8, 4), true});
  auto& today = today_controller();
  engine.run_frame();
  EXPECT_FALSE(shown("today.CalendarButton")) << "no calendar, no button";
  engine.set_calendar(calendar);
  store.save({day(2027, 8, 4), true});  // a change of the details writes the screen again
  engine.run_frame();
  EXPECT_TRUE(shown("today.CalendarButton"));
  call(today, "AddToCalendar");
  struct Expected {
    const char* summary;
    scene::Date first, last;
  };
  const Expected expected[] = {
      {"Whooping cough vaccine", day(2027, 2, 17), day(2027, 6, 9)},
      {"Anomaly scan", day(2027, 3, 3), day(2027, 3, 23)},
      {"Antenatal appointment at 25 weeks", day(2027, 4, 21), day(2027, 4, 27)},
      {"Antenatal appointment at 28 weeks", day(2027, 5, 12), day(2027, 5, 18)},
      {"RSV vaccine", day(2027, 5, 12), day(2027, 5, 12)},
      {"Antenatal appointment at 31 weeks", day(2027, 6, 2), day(2027, 6, 8)},
      {"Antenatal appointment at 34 weeks", day(2027, 6, 23), day(2027, 6, 29)},
      {"Antenatal appointment at 36 weeks", day(2027, 7, 7), day(2027, 7, 13)},
      {"Antenatal appointment at 38 weeks", day(2027, 7, 21), day(2027, 7, 27)},
      {"Antenatal appointment at 40 weeks", day(2027, 8, 4), day(2027, 8, 10)},
      {"Antenatal appointment at 41 weeks", day(2027, 8, 11), day(2027, 8, 17)},
  };
  ASSERT_EQ(calendar.events.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(calendar.events[k].summary, expected[k].summary) << k;
    EXPECT_EQ(calendar.events[k].first, expected[k].first) << k;
    EXPECT_EQ(calendar.events[k].last, expected[k].last) << k;
  }
  EXPECT_EQ(calendar.events[1].uid, "anomaly-scan@pregnancy-guide.invalid");
  EXPECT_EQ(calendar.events[1].description,
            "18+0 to 20+6 weeks: 3 to 23 March 2027. It looks for 11 conditions.");
  EXPECT_EQ(calendar.stamped, clock.now());
  EXPECT_TRUE(shown("today.CalendarText"));
  EXPECT_NE(text("today.CalendarText").find("/home/sam/.local/share/guide/appointments.ics"),
            std::string::npos);

  calendar.result = {false, "/nowhere/appointments.ics", "Read-only file system"};
  call(today, "AddToCalendar");
  EXPECT_NE(text("today.CalendarText").find("(Read-only file system)"), std::string::npos);

  // A browser's download has a name and no path: the page says where the browser keeps it.
  calendar.result = {true, "appointments.ics", "", true};
  call(today, "AddToCalendar");
  EXPECT_NE(text("today.CalendarText").find("the file appointments.ics, which your browser keeps"),
            std::string::npos)
      << text("today.CalendarText");

  // After the 41-week appointment, nothing is left to add.
  clock.set(day(2027, 8, 18));
  engine.run_frame();
  calendar.events.clear();
  call(today, "AddToCalendar");
  EXPECT_TRUE(calendar.events.empty());
  EXPECT_EQ(text("today.CalendarText"),
            "None of your routine appointments is still to come, so there is nothing to add.");
}

}  // namespace
