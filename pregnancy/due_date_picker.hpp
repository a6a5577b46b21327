// Setting the due date with taps only: day, month and year steppers, either for the due date
// itself or for the first day of the last period, a first-baby choice, and a live answer that
// shows the due date worked out or, for a date that cannot be right, why. The same steppers set
// the baby's birth date once she is here. Saving keeps the details in the engine's store; the
// last change can be undone from the start screen.
#pragma once

#include <optional>
#include <string>

#include "pregnancy/count_words.hpp"
#include "scene/clock.hpp"
#include "scene/controller.hpp"
#include "scene/details_store.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

class DueDatePicker : public scene::Controller {
 public:
  // The picker's screen, and its texts.
  scene::NodeRef PickerPage;
  scene::NodeRef TitleText;
  scene::NodeRef ModeText;
  scene::NodeRef DayText;
  scene::NodeRef MonthText;
  scene::NodeRef YearText;
  scene::NodeRef FirstBabyText;
  // The due date worked out, or, in the look of a warning, why the date cannot be right.
  scene::NodeRef AnswerText;
  scene::NodeRef RefusalText;
  // Save, and in its place while the date cannot be right, a Save that takes no tap.
  scene::NodeRef SaveButton;
  scene::NodeRef SaveDisabled;
  // The two choices of each pair; the chosen one is marked with a dot.
  scene::NodeRef DueDateButton;
  scene::NodeRef PeriodButton;
  scene::NodeRef FirstBabyButton;
  scene::NodeRef LaterBabyButton;
  // What only the due date's picker shows (the two modes; the first-baby choice and the note),
  // and what only the birth date's does (its note, and the removal of a birth date set).
  scene::NodeRef ModeChoices;
  scene::NodeRef DueDateExtras;
  scene::NodeRef BirthExtras;
  scene::NodeRef RemoveBirthButton;
  // On the start screen: what the last change was, with its undo button; and a save that failed.
  scene::NodeRef UndoBar;
  scene::NodeRef UndoText;
  scene::NodeRef SaveProblem;

  // The words it writes, bound by their names (docs/scene-format.md lists them with their
  // places): what the steppers set, the first-baby line, the choices' names, the answer or why a
  // date cannot be right, and on the start screen what a save did.
  CountWords counts;
  std::string DueDateMode, PeriodMode, FirstBabyYes, FirstBabyNo;
  std::string DueDateChoice, PeriodChoice, FirstBabyChoice, LaterBabyChoice;
  std::string DueDateAnswer, WeeksAnswer, TooFarAhead, TooLongAgo, PeriodAfterToday,
      PeriodTooLongAgo;
  std::string DueDateSet, NotKept;
  std::string DueDateTitle, BirthTitle, BirthMode, BirthAnswer;
  std::string BirthAfterToday, BirthTooEarly, BirthTooLate, BirthDateSet, BirthDateRemoved;

  // Says nothing of how it comes back, as a controller by default: a rehearsal runs an
  // understudy in its stead, and a route may end with the tap that opens the picker but goes
  // through none of its buttons, which, played for real, would change what the reader has set.

  // Opens the picker on the details held (or a due date some 20 weeks ahead), in due-date mode.
  void Open();
  // Opens it for the birth date: on the one held, or today, or the nearest day to today that the
  // guide takes as a birth date.
  void OpenBirth();
  void Cancel();
  void UseDueDate();
  void UsePeriod();
  void DayUp() { step_days(1); }
  void DayDown() { step_days(-1); }
  void MonthUp() { step_months(1); }
  void MonthDown() { step_months(-1); }
  void YearUp() { step_months(12); }
  void YearDown() { step_months(-12); }
  void FirstBaby() { set_first_baby(true); }
  void NotFirstBaby() { set_first_baby(false); }
  // Keeps the details when the date can be right; otherwise the answer says why.
  void Save();
  // Lets go of the birth date, so that the guide counts the pregnancy's weeks again.
  void RemoveBirth();
  // Brings back the details held before the last save.
  void Undo();
  // Puts the confirmation of the last save away; its undo goes with it.
  void CloseUndo();

  void start() override;
  static void describe(scene::ClassTable<DueDatePicker>& t);

 private:
  enum class Mode { due_date, period, birth };

  // The draft becomes `date` in the mode now set, or the nearest date whose due date the guide
  // can keep: the steppers stop there.
  void set_draft(scene::Date date);
  void step_days(int days);
  void step_months(int months);
  void set_first_baby(bool first);
  // The draft's due date, and why it cannot be right if so.
  scene::Date due() const;
  std::optional<std::string> refusal() const;
  void show_draft();
  void close();
  void kept(bool saved);
  // Keeps `details`, with an undo of the change and `said` on the start screen.
  void keep(const scene::Details& details, const std::string& said);

  Mode mode_ = Mode::due_date;
  scene::Date draft_{};
  bool first_baby_ = true;
  // What the last save replaced: set after a save, until undone.
  std::optional<std::optional<scene::Details>> before_;
};
