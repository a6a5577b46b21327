// Once the baby is here, on a fake clock, in the bundled guide's words: the birth date set with
// the picker's steppers and its bounds, the start screen's card (the age, the next check, the
// ways to the baby's topics in place of the week's), the checks' list and "Add to calendar", and
// "Forget my details" removing every kept item from the device.
#include "pregnancy/baby_today.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar_file.hpp"
#include "dating/calendar.hpp"
#include "pregnancy/due_date_picker.hpp"
#include "pregnancy/forget_details.hpp"
#include "pregnancy/pregnancy_today.hpp"
#include "scenefile/scene_file.hpp"
#include "store/details_file.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using testing_support::EngineFixture;

scene::Date day(int y, unsigned m, unsigned d) {
  return scene::Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

const scene::Date due = day(2027, 1, 5);

class BabyTodayTest : public EngineFixture {
 protected:
  BabyTodayTest() {
    engine.set_clock(clock);
    engine.set_store(store);
  }
  std::string text(const std::string& id) const {
    const std::string* set = engine.scene().set_text_of(handle(id));
    return set ? *set : "";
  }
  template <class C>
  C& made(const char* cls, const char* id) {
    auto& c = controller<C>(cls, id);
    bind_all(c);
    static const scenefile::SceneDesc guide =
        scenefile::read_scene_file(GUIDE_SOURCE_DIR "/content/guide.yaml");
    for (const scenefile::ControllerDesc& desc : guide.controllers) {
      if (desc.id != c.id()) continue;
      for (const scenefile::TextDesc& t : desc.texts) t.field->text(c) = t.value;
    }
    return c;
  }
  BabyToday& baby() { return made<BabyToday>("BabyToday", "baby"); }
  DueDatePicker& picker() { return made<DueDatePicker>("DueDatePicker", "picker"); }
  PregnancyToday& today() { return made<PregnancyToday>("PregnancyToday", "today"); }

  scene::FixedClock clock{day(2027, 1, 10)};
  scene::MemoryStore store;
};

// "My baby is here": the picker opens on today, takes a date from 22 weeks to 4 weeks past the
// due date and not after today, saving it with the due date and the first-baby choice kept; the
// save can be undone, and the birth date later removed.
TEST_F(BabyTodayTest, TheBirthDateIsSetWithThePickersSteppersWithinItsBounds) {
  store.save({due, false});
  auto& p = picker();
  engine.run_frame();
  call(p, "OpenBirth");
  EXPECT_TRUE(shown("picker.PickerPage"));
  EXPECT_EQ(text("picker.TitleText"), "Your baby's birth date");
  EXPECT_EQ(text("picker.ModeText"), "The day your baby was born");
  EXPECT_FALSE(shown("picker.ModeChoices"));
  EXPECT_FALSE(shown("picker.DueDateExtras"));
  EXPECT_TRUE(shown("picker.BirthExtras"));
  EXPECT_FALSE(shown("picker.RemoveBirthButton")) << "no birth date to remove yet";
  EXPECT_EQ(text("picker.DayText") + " " + text("picker.MonthText"), "10 January");
  EXPECT_EQ(text("picker.AnswerText"), "Born on 10 January 2027.");
  call(p, "DayUp");
  EXPECT_TRUE(shown("picker.SaveDisabled"));
  EXPECT_EQ(text("picker.RefusalText"),
            "A birth date cannot be after today: please check the day, month and year.");
  call(p, "Save");
  EXPECT_FALSE(store.details()->birth_date) << "refused";
  for (int i = 0; i < 3; ++i) call(p, "DayDown");
  call(p, "Save");
  EXPECT_EQ(store.details(), (scene::Details{due, false, day(2027, 1, 8)}));
  EXPECT_FALSE(shown("picker.PickerPage"));
  EXPECT_TRUE(shown("picker.ModeChoices")) << "left in the due date's mode";
  EXPECT_EQ(text("picker.UndoText"), "Birth date set to 8 January 2027.");
  call(p, "Undo");
  EXPECT_EQ(store.details(), (scene::Details{due, false}));

  // 18 weeks before the due date is the earliest; 4 weeks after it the latest.
  clock.set(day(2027, 3, 1));
  call(p, "OpenBirth");
  EXPECT_EQ(text("picker.AnswerText"), "Born on 2 February 2027.") << "the latest, nearest today";
  call(p, "DayUp");
  EXPECT_TRUE(text("picker.RefusalText")
                  .starts_with("That date is more than 4 weeks after your due date, 5 January "
                               "2027"));
  call(p, "Cancel");
  clock.set(day(2026, 9, 1));
  call(p, "OpenBirth");
  EXPECT_EQ(text("picker.AnswerText"), "Born on 1 September 2026.");
  call(p, "DayDown");
  EXPECT_TRUE(text("picker.RefusalText")
                  .starts_with("That date is more than 18 weeks before your due date, 5 January "
                               "2027: the guide takes a birth date from 22 weeks of pregnancy."));
  call(p, "DayUp");
  call(p, "Save");
  EXPECT_EQ(store.details()->birth_date, day(2026, 9, 1));

  // Open again on the date held, with the way to remove it.
  clock.set(day(2027, 1, 10));
  call(p, "OpenBirth");
  EXPECT_EQ(text("picker.AnswerText"), "Born on 1 September 2026.");
  EXPECT_TRUE(shown("picker.RemoveBirthButton"));
  call(p, "RemoveBirth");
  EXPECT_EQ(store.details(), (scene::Details{due, false}));
  EXPECT_EQ(text("picker.UndoText"), "Birth date removed.");
  call(p, "Undo");
  EXPECT_EQ(store.details()->birth_date, day(2026, 9, 1));

  // A new due date keeps the birth date.
  call(p, "Open");
  EXPECT_TRUE(shown("picker.ModeChoices"));
  EXPECT_EQ(text("picker.TitleText"), "Your due date");
  call(p, "DayUp");
  call(p, "Save");
  EXPECT_EQ(store.details(), (scene::Details{day(2027, 1, 6), false, day(2026, 9, 1)}));
}

TEST_F(BabyTodayTest, ABirthDateThatIsNotKeptSaysSo) {
  store.save({due, true});
  store.accepts_saves = false;
  auto& p = picker();
  engine.run_frame();
  call(p, "OpenBirth");
  call(p, "Save");
  EXPECT_TRUE(shown("picker.SaveProblem"));
  EXPECT_TRUE(text("picker.SaveProblem").starts_with("Your details could not be saved"));
  EXPECT_EQ(store.details()->birth_date, day(2027, 1, 10)) << "held for the run";
}

// The start screen gives way to the baby's card: no week is counted or marked, and the card says
// the age and the next check, day by day.
TEST_F(BabyTodayTest, TheStartCardSaysTheBabysAgeAndNextCheck) {
  store.save({due, true, day(2027, 1, 3)});
  today();
  baby();
  struct {
    scene::Date today;
    const char* age;
    const char* next;
  } cases[] = {
      {day(2027, 1, 3), "Your baby was born today",
       "Now: Newborn physical examination. Within 72 hours of the birth: 3 to 6 January 2027."},
      {day(2027, 1, 4), "Your baby is 1 day old",
       "Now: Newborn physical examination. Within 72 hours of the birth: 3 to 6 January 2027."},
      {day(2027, 1, 7), "Your baby is 4 days old",
       "Next: Heel prick test. On day 5 (days 5 to 8): 8 to 11 January 2027."},
      {day(2027, 1, 26), "Your baby is 3 weeks and 2 days old",
       "Next: Your baby's 6 to 8 week check. At 6 to 8 weeks: 14 to 28 February 2027."},
      {day(2027, 3, 1), "Your baby is 8 weeks and 1 day old",
       "Now: Vaccines at 8 weeks. From 8 weeks: from 28 February 2027."},
      {day(2027, 4, 4), "Your baby is 3 months old",
       "Now: Vaccines at 12 weeks. From 12 weeks: from 28 March 2027."},
      {day(2028, 7, 2), "Your baby is 17 months old",
       "Now: Vaccines at 1 year. From 1 year: from 3 January 2028."},
      {day(2029, 1, 3), "Your child is 2 years old",
       "Now: Vaccines at 18 months. From 18 months: from 3 July 2028."},
      {day(2030, 6, 2), "Your child is 3 years and 4 months old",
       "Now: Pre-school vaccines. From 3 years and 4 months: from 3 May 2030."},
      {day(2032, 1, 3), "Your child is 5 years old", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(dating::iso(c.today));
    clock.set(c.today);
    engine.run_frame();
    EXPECT_TRUE(shown("baby.BabyCard"));
    EXPECT_FALSE(shown("today.SummaryCard"));
    EXPECT_FALSE(shown("today.NoDetailsCard"));
    EXPECT_EQ(text("baby.AgeText"), c.age);
    EXPECT_EQ(text("baby.BornText"), "Born on 3 January 2027.");
    EXPECT_EQ(shown("baby.NextText") ? text("baby.NextText") : "", c.next);
  }
  EXPECT_EQ(text("today.WeekIndexNote"), "Your baby is here, so no week is marked.");
  for (int k = 1; k <= 39; ++k) EXPECT_EQ(text("today.weekButton" + std::to_string(k)), "");

  // A clock set back before the birth is the pregnancy again; no birth date, the same.
  clock.set(day(2027, 1, 2));
  engine.run_frame();
  EXPECT_FALSE(shown("baby.BabyCard"));
  EXPECT_TRUE(shown("today.SummaryCard"));
  EXPECT_FALSE(shown("baby.row1"));
}

// The card's buttons lead to the newborn's topic and to child health by the taps a reader would
// make, as the week's button leads to a week.
TEST_F(BabyTodayTest, TheCardLeadsToTheBabysTopics) {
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
  store.save({due, true, day(2027, 1, 3)});
  auto& b = baby();
  engine.run_frame();
  call(b, "NewbornPages");
  call(b, "ChildHealthPages");
  EXPECT_EQ(ways.asked, (std::vector<std::string>{"baby.NewbornTopic", "baby.ChildHealthTopic"}));
}

// The list: each check's row in the guide's words, the past ones folded under one line.
TEST_F(BabyTodayTest, TheChecksListDatedFromTheBirth) {
  store.save({due, true, day(2027, 1, 3)});
  auto& b = baby();
  clock.set(day(2027, 1, 12));
  engine.run_frame();
  call(b, "OpenChecks");
  EXPECT_TRUE(shown("baby.ChecksPage"));
  EXPECT_TRUE(text("baby.ChecksLead").starts_with("For your baby, born on 3 January 2027."));
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"Newborn physical examination",
       "Past. Within 72 hours of the birth: 3 to 6 January 2027. A check of your baby's eyes"},
      {"Newborn hearing test",
       "Now. Usually in the first 4 to 5 weeks: 3 January to 7 February 2027. It may be done"},
      {"Heel prick test", "Past. On day 5 (days 5 to 8): 8 to 11 January 2027. A few drops"},
      {"Your baby's 6 to 8 week check", "At 6 to 8 weeks: 14 to 28 February 2027. A second"},
      {"Your own postnatal check", "6 to 8 weeks after the birth: 14 to 28 February 2027. With"},
      {"Vaccines at 8 weeks",
       "From 8 weeks: from 28 February 2027. 6-in-1, MenB and rotavirus. After the MenB jab, give "
       "your baby 3 doses of 2.5 ml infant paracetamol"},
      {"Vaccines at 12 weeks", "From 12 weeks: from 28 March 2027. 6-in-1, MenB and rotavirus"},
      {"Vaccines at 16 weeks", "From 16 weeks: from 25 April 2027. 6-in-1 and pneumococcal"},
      {"Vaccines at 1 year", "From 1 year: from 3 January 2028. MenB, pneumococcal"},
      {"Vaccines at 18 months", "From 18 months: from 3 July 2028. 6-in-1 and MMRV"},
      {"Pre-school vaccines", "From 3 years and 4 months: from 3 May 2030. The pre-school"},
  };
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    EXPECT_EQ(text("baby.rowName" + n), rows[k].first) << n;
    EXPECT_TRUE(text("baby.rowWhen" + n).starts_with(rows[k].second)) << text("baby.rowWhen" + n);
  }
  for (int k : {1, 3}) EXPECT_FALSE(shown("baby.row" + std::to_string(k))) << k;
  for (int k : {2, 4, 11}) EXPECT_TRUE(shown("baby.row" + std::to_string(k))) << k;
  EXPECT_TRUE(shown("baby.ShowPastButton"));
  call(b, "ShowPast");
  EXPECT_TRUE(shown("baby.row1"));
  EXPECT_TRUE(shown("baby.HidePastButton"));
  call(b, "CloseChecks");
  EXPECT_FALSE(shown("baby.ChecksPage"));
  EXPECT_FALSE(shown("baby.row1")) << "folded again";
}

class RecordingCalendar final : public scene::Calendar {
 public:
  scene::CalendarResult add(const std::vector<scene::CalendarEvent>& given,
                            scene::Seconds) override {
    events = given;
    return {true, "/home/sam/.local/share/guide/appointments.ics", ""};
  }
  bool forget() override { return true; }
  std::vector<scene::CalendarEvent> events;
};

// "Add to calendar": the checks still to come, each its window of days, through the calendar
// that the appointments use.
TEST_F(BabyTodayTest, TheChecksStillToComeGoToTheCalendar) {
  RecordingCalendar calendar;
  engine.set_calendar(calendar);
  store.save({due, true, day(2027, 1, 3)});
  auto& b = baby();
  clock.set(day(2027, 1, 9));
  engine.run_frame();
  EXPECT_TRUE(shown("baby.CalendarButton"));
  call(b, "AddToCalendar");
  struct {
    const char* summary;
    scene::Date first, last;
  } expected[] = {
      {"Newborn hearing test", day(2027, 1, 3), day(2027, 2, 7)},
      {"Heel prick test", day(2027, 1, 8), day(2027, 1, 11)},
      {"Your baby's 6 to 8 week check", day(2027, 2, 14), day(2027, 2, 28)},
      {"Your own postnatal check", day(2027, 2, 14), day(2027, 2, 28)},
      {"Vaccines at 8 weeks", day(2027, 2, 28), day(2027, 2, 28)},
      {"Vaccines at 12 weeks", day(2027, 3, 28), day(2027, 3, 28)},
      {"Vaccines at 16 weeks", day(2027, 4, 25), day(2027, 4, 25)},
      {"Vaccines at 1 year", day(2028, 1, 3), day(2028, 1, 3)},
      {"Vaccines at 18 months", day(2028, 7, 3), day(2028, 7, 3)},
      {"Pre-school vaccines", day(2030, 5, 3), day(2030, 5, 3)},
  };
  ASSERT_EQ(calendar.events.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(calendar.events[k].summary, expected[k].summary) << k;
    EXPECT_EQ(calendar.events[k].first, expected[k].first) << k;
    EXPECT_EQ(calendar.events[k].last, expected[k].last) << k;
  }
  EXPECT_EQ(calendar.events[1].uid, "heel-prick-test@pregnancy-guide.invalid");
  EXPECT_TRUE(calendar.events[1].description.starts_with(
      "On day 5 (days 5 to 8): 8 to 11 January 2027. A few drops"));
  EXPECT_TRUE(text("baby.CalendarText").starts_with("Your baby's checks still to come are in"));

  // A day after a vaccine's day it is no date for a calendar; nothing is left by 5.
  clock.set(day(2030, 5, 4));
  engine.run_frame();
  call(b, "AddToCalendar");
  EXPECT_EQ(text("baby.CalendarText"),
            "None of your baby's routine checks is still to come, so there is nothing to add.");
}

// "Forget my details" on the device: the details file with its birth date and what the tools
// keep, the calendar file of the baby's checks and a copy set aside all go, and a file that
// cannot be removed is said.
TEST_F(BabyTodayTest, ForgetRemovesEveryKeptItem) {
  testing_support::TempDir dir;
  const std::string folder = dir.path().string() + "/guide";
  class FailingUnlink final : public files::FileOps {
   public:
    int unlink(const char* path) override {
      if (!refused.empty() && std::string_view(path).ends_with(refused)) {
        errno = EACCES;
        return -1;
      }
      return FileOps::unlink(path);
    }
    std::string refused;
  } ops;
  auto& b = baby();
  auto& forget = made<ForgetDetails>("ForgetDetails", "forget");
  std::optional<store::DetailsFile> kept;
  std::optional<calendar::CalendarFile> calendar_file;
  for (const char* refused : {"", "appointments.ics"}) {
    SCOPED_TRACE(refused);
    std::filesystem::remove_all(folder);
    ops.refused = refused;
    store::DetailsFile& file = kept.emplace(folder, ops);
    engine.set_store(file);
    engine.set_calendar(calendar_file.emplace(folder, ops));
    scene::ReaderTools tools;
    tools.numbers.unit = "020 7946 0000";
    tools.contractions = {{clock.now(), std::chrono::seconds{50}}};
    tools.ticked = {"bag_mark_1"};
    ASSERT_TRUE(file.save_tools(tools));
    ASSERT_TRUE(file.save({due, true, day(2027, 1, 3)}));
    std::ofstream(folder + "/details.unreadable-1") << "version: 3\n";
    engine.run_frame();
    call(b, "AddToCalendar");
    ASSERT_TRUE(std::filesystem::exists(folder + "/appointments.ics"));
    call(forget, "Forget");
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      left.push_back(e.path().filename());
    }
    engine.run_frame();
    if (std::string(refused).empty()) {
      EXPECT_EQ(left, std::vector<std::string>{});
      EXPECT_EQ(text("forget.DoneText"), "Your details have been removed from this device.");
    } else {
      EXPECT_EQ(left, std::vector<std::string>{"appointments.ics"});
      EXPECT_TRUE(text("forget.DoneText").starts_with("Your details could not be removed"));
    }
    EXPECT_FALSE(file.details());
    EXPECT_EQ(file.tools(), scene::ReaderTools{});
    EXPECT_FALSE(shown("baby.BabyCard"));
    store::DetailsFile reopened(folder);
    EXPECT_FALSE(reopened.details());
    EXPECT_EQ(reopened.notice(), "");
  }
  engine.set_store(store);
}

}  // namespace
