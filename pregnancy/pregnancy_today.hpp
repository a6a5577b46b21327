// What the guide says about the reader's own pregnancy, from the details in the engine's store
// and today's date: on the start screen the weeks and days, the days to go and the next
// appointment, with a button to this week's page; the week index's mark on this week; and the
// list of appointments with their dates, past ones marked. Without details the start screen
// offers to add them; past week 42 it stops counting. Everything is written again whenever the
// details or the date change, in the scene's words, with the numbers and dates filled in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "dating/appointments.hpp"
#include "dating/pregnancy.hpp"
#include "pregnancy/count_words.hpp"
#include "scene/clock.hpp"
#include "scene/controller.hpp"
#include "scene/details_store.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

class PregnancyToday : public scene::Controller {
 public:
  static constexpr std::size_t topic_count = 13;
  static constexpr std::size_t page_count = 39;
  static constexpr std::size_t row_count = 16;

  // The start screen.
  scene::NodeRef NoDetailsCard;
  scene::NodeRef SummaryCard;
  scene::NodeRef WeeksText;
  scene::NodeRef DaysText;
  scene::NodeRef NextText;
  scene::NodeRef ThisWeekButton;
  scene::NodeRef NoticeCard;
  scene::NodeRef NoticeText;
  // The week index's line about this week, and its week buttons, button k for page k.
  scene::NodeRef WeekIndexNote;
  std::array<scene::NodeRef, page_count> weekButton;
  // The appointments screen: its lead, and rows of a name and a when each.
  scene::NodeRef AppointmentsPage;
  scene::NodeRef AppointmentsLead;
  std::array<scene::NodeRef, row_count> row;
  std::array<scene::NodeRef, row_count> rowName;
  std::array<scene::NodeRef, row_count> rowWhen;
  // What this week's button shows and hides, as the guide's own buttons do on the way to a
  // week: the screens, the topics' titles and panels (week by week first) and the week pages.
  scene::NodeRef GuideHomeMenu;
  scene::NodeRef DietHomeMenu;
  scene::NodeRef HomeMenu;
  scene::NodeRef Categories;
  std::array<scene::NodeRef, topic_count> title;
  std::array<scene::NodeRef, topic_count> panel;
  std::array<scene::NodeRef, page_count> week;

  // The words it writes, by their bindings; the places in braces are filled in.
  CountWords counts;           // Week, Weeks, Day, Days: {n}
  std::string WeeksLine;       // {weeks} and {days}
  std::string NotStartedLine;  // before the first day of the last period
  std::string StoppedLine;     // past week 42, in place of the weeks
  std::string DaysToGoLine;    // {days} and {date}
  std::string DueTodayLine;    // {date}
  std::string DueWasLine;      // {days} and {date}
  std::string PastDueAdvice;   // after the due date's line, until week 42
  std::string Week42Advice;    // the same in week 42
  std::string StoppedAdvice;   // past week 42, with the {date}
  std::string NextLine;        // {appointment} and {when}
  std::string ThisWeekLabel;   // {week}: a week's name
  std::string FirstWeeksName;  // the page of weeks 1 and 2
  std::string WeekName;        // {n}
  std::string WeekIndexLine;   // {week}
  std::string WeekIndexNoDetails;
  std::string WeekIndexStopped;
  std::string AppointmentsNoDetails;
  std::string AppointmentsFirstBaby;  // {date}
  std::string AppointmentsLaterBaby;  // {date}
  std::string BetweenWeeks;           // {from}, {to} and {dates}
  std::string ByWeek;                 // {to} and {date}
  std::string FromWeek;               // {from} and {date}
  std::string AnyStage;
  std::string PastMark;  // before the when of each standing but open
  std::string NotBookedMark;
  std::string StillOfferedMark;
  std::string CheckUpName;  // {week}
  // CheckUp16Note, CheckUp25Note …, in the order of dating::check_ups; a check-up may have none.
  std::array<std::string, dating::check_ups.size()> checkUpNote;
  // BookingName, BookingNote, DatingScanName …, by visit; the check-ups' are above.
  static constexpr std::size_t visit_count =
      static_cast<std::size_t>(dating::Visit::flu_vaccine) + 1;
  std::array<std::string, visit_count> visitName;
  std::array<std::string, visit_count> visitNote;

  // Opens this week's page over the start screen.
  void ThisWeek();
  void OpenAppointments();
  void CloseAppointments();
  void DismissNotice() { NoticeCard.hide(); }

  void start() override;
  void frame() override;
  static void describe(scene::ClassTable<PregnancyToday>& t);

 private:
  void render();
  void render_appointments(const scene::Details& details, scene::Date today);
  std::string weeks_line(const dating::Progress& progress, dating::Stage stage) const;
  std::string days_line(const dating::Progress& progress, dating::Stage stage,
                        scene::Date due) const;
  std::string week_name(int week) const;
  std::string name_of(const dating::Appointment& a) const;
  std::string when_of(const dating::DatedAppointment& d) const;
  std::string row_text(const dating::DatedAppointment& d) const;
  void mark_week(std::optional<std::size_t> page);

  // Page index (from 0) of this week's page, while there are details.
  std::optional<std::size_t> this_page_;
  // What the texts were last written from.
  std::optional<std::uint64_t> revision_;
  scene::Date rendered_for_{};
};
