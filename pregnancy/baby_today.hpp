// What the guide says once the reader's baby is here, from the birth date in the engine's store
// and today's date: on the start screen the baby's age and the next check, with ways to the
// guide's pages on newborns and child health in place of the week's; and the list of the baby's
// checks and vaccines and the mother's own check, dated from the birth, past ones folded, with
// "Add to calendar". Everything is written again whenever the details or the date change, in the
// scene's words, with the numbers and dates filled in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dating/baby.hpp"
#include "pregnancy/count_words.hpp"
#include "scene/calendar.hpp"
#include "scene/controller.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

class BabyToday : public scene::Controller {
 public:
  static constexpr std::size_t row_count = dating::baby_visit_count;

  // The start screen's card.
  scene::NodeRef BabyCard;
  scene::NodeRef AgeText;
  scene::NodeRef BornText;
  scene::NodeRef NextText;
  // The guide's own buttons that the card's lead to: the topics of the newborn and of child
  // health.
  scene::NodeRef NewbornTopic;
  scene::NodeRef ChildHealthTopic;
  // The checks' screen: its lead, rows of a name and a when each, the fold of the past ones and
  // the calendar's button and what became of the last export.
  scene::NodeRef ChecksPage;
  scene::NodeRef ChecksLead;
  scene::NodeRef ShowPastButton;
  scene::NodeRef HidePastButton;
  std::array<scene::NodeRef, row_count> row;
  std::array<scene::NodeRef, row_count> rowName;
  std::array<scene::NodeRef, row_count> rowWhen;
  scene::NodeRef CalendarButton;
  scene::NodeRef CalendarText;

  // The words it writes, bound by their names (docs/scene-format.md lists them with their
  // places): the counts, the age, the birth, the next check, the list's lead and marks, each
  // check's name, when (`{date}` its first day, `{dates}` its days) and note, and the calendar's.
  CountWords counts;
  std::string Month, Months, Year, Years;
  std::string BornTodayLine, AgeDaysLine, AgeWeeksLine, AgeMonthsLine, AgeYearsLine,
      AgeYearsMonthsLine;
  std::string BornLine, NextLine, NowLine, ChecksLeadLine, PastMark, NowMark;
  std::array<std::string, row_count> checkName, checkWhen, checkNote;
  std::string CalendarWritten, CalendarDownloaded, CalendarNotWritten, CalendarNothing;

  void NewbornPages();
  void ChildHealthPages();
  void OpenChecks() { ChecksPage.show(); }
  // The past checks fold again with the screen.
  void CloseChecks();
  void ShowPast() { show_past(true); }
  void HidePast() { show_past(false); }
  // Adds the checks still to come to the reader's calendar, each its window of days.
  void AddToCalendar();

  void start() override;
  void frame() override;
  std::optional<GiveBack> rehearsal_give_back() override;
  static void describe(scene::ClassTable<BabyToday>& t);

 private:
  void render();
  void show_past(bool shown);
  std::string age_line(const dating::BabyAge& age) const;
  std::string when_of(const dating::DatedBabyCheck& d) const;
  std::string row_text(const dating::DatedBabyCheck& d) const;
  const std::string& name_of(const dating::DatedBabyCheck& d) const;
  std::vector<scene::CalendarEvent> calendar_events(scene::Date birth, scene::Date today) const;

  bool past_shown_ = false;
  std::optional<std::uint64_t> revision_;
  scene::Date rendered_for_{};
};
