// What the guide says about the reader's own pregnancy, from the details in the engine's store
// and today's date: on the start screen the weeks and days, the days to go and the next
// appointment, with a button to this week's page; the week index's mark on this week; and the
// list of appointments with their dates, past ones marked. Without details the start screen
// offers to add them; past week 42, or once the reader has said that her pregnancy has ended, it
// stops counting; once the baby is here, the baby's card (BabyToday) takes its place. Everything
// is written again whenever the
// details or the date change, in the scene's words, with the numbers and dates filled in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dating/appointments.hpp"
#include "dating/pregnancy.hpp"
#include "pregnancy/count_words.hpp"
#include "scene/calendar.hpp"
#include "scene/clock.hpp"
#include "scene/controller.hpp"
#include "scene/details_store.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

class PregnancyToday : public scene::Controller {
 public:
  static constexpr std::size_t page_count = 39;
  static constexpr std::size_t row_count = 16;

  // The start screen.
  scene::NodeRef NoDetailsCard;
  scene::NodeRef SummaryCard;
  scene::NodeRef WeeksText;
  scene::NodeRef DaysText;
  scene::NodeRef NextText;
  scene::NodeRef ThisWeekButton;
  // In place of the summary once the pregnancy has ended: no weeks, days or appointments.
  scene::NodeRef EndedCard;
  // What went wrong with the details kept on the device, in plain words, one sentence for each
  // trouble; the store's own account (the file, the system's reason) only on a tap.
  scene::NodeRef NoticeCard;
  scene::NodeRef UnreadableText;
  scene::NodeRef NotKeptText;
  scene::NodeRef NoticeDetails;
  scene::NodeRef NoticeDetailsButton;
  // The week index's line about this week, and its week buttons, button k for page k.
  scene::NodeRef WeekIndexNote;
  std::array<scene::NodeRef, page_count> weekButton;
  // The appointments screen: its lead, and rows of a name and a when each.
  scene::NodeRef AppointmentsPage;
  scene::NodeRef AppointmentsLead;
  // The past ones fold under one line, a button that shows them, and then one that hides them.
  scene::NodeRef ShowPastButton;
  scene::NodeRef HidePastButton;
  std::array<scene::NodeRef, row_count> row;
  std::array<scene::NodeRef, row_count> rowName;
  std::array<scene::NodeRef, row_count> rowWhen;
  // "Add to calendar", shown where the front end has a calendar, and what became of the last.
  scene::NodeRef CalendarButton;
  scene::NodeRef CalendarText;
  // The words it writes, bound by their names (docs/scene-format.md lists them with their
  // places). The account behind the notice's tap: a file set aside (`{fault}`, `{file}`), one
  // that could not be (`{fault}`), a folder that cannot keep the details (`{folder}`,
  // `{reason}`), or none found (`{reason}`).
  std::string UnreadableAccount, UnmovableAccount, NotKeptAccount, NoFolderAccount;
  // The start screen's and the week index's:
  CountWords counts;
  std::string WeeksLine, NotStartedLine, StoppedLine;
  std::string DaysToGoLine, DueTodayLine, DueWasLine;
  std::string PastDueAdvice, Week42Advice, StoppedAdvice;
  std::string NextLine, NowLine, ThisWeekLabel, FirstWeeksName, WeekName;
  std::string WeekIndexLine, WeekIndexNoDetails, WeekIndexStopped, WeekIndexEnded, WeekIndexBorn;
  // The appointments': the lead, the when of each, the marks of those whose days have gone, and
  // their names and notes.
  std::string AppointmentsNoDetails, AppointmentsEnded, AppointmentsFirstBaby,
      AppointmentsLaterBaby;
  std::string BetweenWeeks, ByWeek, FromWeek, AnyStage;
  std::string PastMark, NowMark, NotBookedMark, StillOfferedMark;
  std::string CheckUpName;
  // CheckUp16Note, CheckUp25Note …, in the order of dating::check_ups; a check-up may have none.
  std::array<std::string, dating::check_ups.size()> checkUpNote;
  // BookingName, BookingNote, DatingScanName …, by visit (the flu vaccine last); the check-ups'
  // are above.
  static constexpr std::size_t visit_count =
      static_cast<std::size_t>(dating::Visit::flu_vaccine) + 1;
  std::array<std::string, visit_count> visitName;
  std::array<std::string, visit_count> visitNote;
  // The calendar's: a file written (`{path}`), one handed to the browser as a download
  // (`{file}`), one that could not be (`{problem}`), or nothing left to add.
  std::string CalendarWritten, CalendarDownloaded, CalendarNotWritten, CalendarNothing;

  // Opens this week's page by the taps a reader would make to it: to its week button, and on it.
  void ThisWeek();
  void OpenAppointments();
  void CloseAppointments();
  void ShowPast() { show_past(true); }
  void HidePast() { show_past(false); }
  // The notice goes, its account folded again with it.
  void DismissNotice();
  void ShowNoticeDetails();
  // Adds the appointments whose days have not all gone to the reader's calendar: each its window
  // of days, its name, and when and what it is.
  void AddToCalendar();

  void start() override;
  void frame() override;
  std::optional<GiveBack> rehearsal_give_back() override;
  static void describe(scene::ClassTable<PregnancyToday>& t);

 private:
  std::string account(const scene::StoreTrouble& trouble) const;
  void render();
  // Nothing counted: the week index unmarked and the appointments page without rows.
  void render_uncounted(const std::string& week_index_note, const std::string& appointments_lead);
  void render_appointments(const scene::Details& details, scene::Date today);
  void show_past(bool shown);
  std::string weeks_line(const dating::Progress& progress, dating::Stage stage) const;
  std::string days_line(const dating::Progress& progress, dating::Stage stage,
                        scene::Date due) const;
  std::string week_name(int week) const;
  std::string name_of(const dating::Appointment& a) const;
  std::string when_of(const dating::DatedAppointment& d) const;
  std::string row_text(const dating::DatedAppointment& d) const;
  const std::string& note_of(const dating::Appointment& a) const;
  std::vector<scene::CalendarEvent> calendar_events(const scene::Details& details,
                                                    scene::Date today) const;
  void mark_week(std::optional<std::size_t> page);

  // Page index (from 0) of this week's page, while there are details.
  std::optional<std::size_t> this_page_;
  // Whether the past appointments are unfolded; they fold again when the screen closes.
  bool past_shown_ = false;
  // What the texts were last written from.
  std::optional<std::uint64_t> revision_;
  scene::Date rendered_for_{};
};
