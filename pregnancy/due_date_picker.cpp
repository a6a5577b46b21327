/*
 * Holds one draft date and a mode that says how to read it: as a due date, as the first day of a
 * last period or as a birth date. An opener sets the mode, then the draft; a tap on the page
 * changes one of them and calls show_draft, which writes the page again from the members, the
 * store and the clock. The store is untouched until Save or RemoveBirth, which go through keep: it
 * copies the details held into before_, saves, closes the page and shows the undo bar. Undo writes
 * that copy back, or drops the details where there were none.
 */
#include "pregnancy/due_date_picker.hpp"

#include <algorithm>

#include "dating/baby.hpp"
#include "dating/calendar.hpp"
#include "dating/pregnancy.hpp"
#include "scene/engine.hpp"
#include "scene/wording.hpp"

namespace {

const scene::Registration<DueDatePicker> registration{"DueDatePicker"};

namespace chr = std::chrono;

// Most readers who add a date are some way into a pregnancy: a due date about 20 weeks ahead is
// a few taps from most of theirs, where today is 10 to 30.
constexpr int start_days_ahead = 20 * 7;

// A choice's text, with the dot of the chosen one.
std::string choice(bool chosen, const std::string& text) { return (chosen ? "• " : "") + text; }

// A due date so far ahead that the pregnancy has not begun by `today` has days_pregnant below
// zero. It gets the answer without weeks, as a count below zero would make no sense to a reader.
std::string answer(const DueDatePicker& p, scene::Date due, scene::Date today) {
  const dating::Progress progress = dating::progress(due, today);
  const std::string date = dating::in_words(due);
  return progress.days_pregnant < 0
             ? scene::filled(p.DueDateAnswer, {{"date", date}})
             : scene::filled(p.WeeksAnswer, {{"date", date},
                                             {"weeks", p.counts.of_weeks(progress.weeks)},
                                             {"days", p.counts.of_days(progress.days)}});
}

std::string dated(const std::string& words, scene::Date date) {
  return scene::filled(words, {{"date", dating::in_words(date)}});
}

// What the picker may write, for `guide check`: every text whose words can differ, with a date in
// each month where a text names one.
const scene::Date sample_today{chr::year{2027}, chr::month{3}, chr::day{1}};

// The 28th is in all twelve months, February included, so that the dates built here are valid.
std::vector<scene::Date> a_date_in_each_month() {
  std::vector<scene::Date> dates;
  for (unsigned m = 1; m <= 12; ++m) {
    dates.push_back(scene::Date{chr::year{2027}, chr::month{m}, chr::day{28}});
  }
  return dates;
}

// Both ends are included: numbers(1, 31) gives 31 texts.
std::vector<std::string> numbers(int first, int last) {
  std::vector<std::string> all;
  for (int n = first; n <= last; ++n) all.push_back(std::to_string(n));
  return all;
}

std::vector<std::string> month_names() {
  std::vector<std::string> all;
  for (unsigned m = 1; m <= 12; ++m) all.push_back(dating::month_name(m));
  return all;
}

// The twelve dates run from 28 January to 28 December 2027, seen from 1 March. The one added is
// 290 days on, 16 December 2027: with a pregnancy of 280 days that is ten days before it begins,
// so the form without weeks is among the texts.
std::vector<std::string> answers(const DueDatePicker& p) {
  std::vector<std::string> all;
  for (scene::Date due : a_date_in_each_month()) all.push_back(answer(p, due, sample_today));
  all.push_back(answer(p, dating::add_days(sample_today, 290), sample_today));
  return all;
}

// Each of `words` with a date of each month.
std::vector<std::string> dated_texts(std::initializer_list<const std::string*> words) {
  // Twelve texts come from one wording, so two wordings give 24. The list holds pointers because
  // an initializer list of strings would copy them.
  std::vector<std::string> all;
  for (const std::string* w : words) {
    for (scene::Date date : a_date_in_each_month()) all.push_back(dated(*w, date));
  }
  return all;
}

}  // namespace

// before_ starts empty, so there is nothing to undo yet, and no save has failed yet.
void DueDatePicker::start() {
  UndoBar.hide();
  SaveProblem.hide();
}

void DueDatePicker::Open() {
  const std::optional<scene::Details>& held = engine().store().details();
  // The mode goes before the draft: set_draft takes its latest date from it, and a period mode
  // left from the last visit would cut a late due date short.
  mode_ = Mode::due_date;
  // A pregnancy that has ended offers a new date from today, not its own.
  const bool counted = held && !held->ended;
  // With no details, or an ended pregnancy, the draft is 140 days ahead: on 1 March 2027 it opens
  // at 19 July 2027.
  set_draft(counted ? held->due_date
                    : dating::add_days(engine().clock().today(), start_days_ahead));
  // Unlike the date, this answer is taken over from an ended pregnancy too.
  first_baby_ = held ? held->first_baby : true;
  show_draft();
  // Opening gives up the undo of the last save, even when the reader then cancels.
  CloseUndo();
  PickerPage.show();
}

// A birth date is judged against a due date, so without details no page opens. The range of births
// bounds only the first draft: the steppers may leave it, and refusal then says why. std::clamp
// needs earliest_birth to be no later than latest_birth.
void DueDatePicker::OpenBirth() {
  const std::optional<scene::Details>& held = engine().store().details();
  if (!held) return;
  const scene::Date today = engine().clock().today();
  mode_ = Mode::birth;
  // Most births are said on the day or soon after: today, or the nearest day the guide takes.
  set_draft(held->birth_date ? *held->birth_date
                             : std::clamp(today, dating::earliest_birth(held->due_date),
                                          dating::latest_birth(held->due_date)));
  // Only for show_draft, which writes the first-baby texts in this mode as well; Save takes the
  // value held instead.
  first_baby_ = held->first_baby;
  show_draft();
  CloseUndo();
  PickerPage.show();
}

// There is nothing to roll back: the draft has not reached the store, and the next opening sets a
// new one.
void DueDatePicker::Cancel() { close(); }

void DueDatePicker::close() {
  PickerPage.hide();
  // The page is left as it opens most often: in the due date's mode, with a date that can be
  // right (each opening shows its own draft again).
  ModeChoices.show();
  DueDateExtras.show();
  BirthExtras.hide();
  RemoveBirthButton.hide();
  AnswerText.show();
  RefusalText.hide();
  SaveButton.show();
  SaveDisabled.hide();
}

void DueDatePicker::UseDueDate() {
  // Read before the mode changes, because due() depends on it: afterwards a period's first day
  // would be taken for the due date itself.
  const scene::Date due_date = due();
  mode_ = Mode::due_date;
  set_draft(due_date);
  show_draft();
}

// Turns the due date back into the first day it would be counted from: with 280 days, 8 October
// 2027 gives 1 January 2027. In period mode the draft is a first day already, so a second tap
// leaves it where it is.
void DueDatePicker::UsePeriod() {
  const scene::Date first_day =
      mode_ == Mode::due_date ? dating::add_days(draft_, -dating::pregnancy_days) : draft_;
  // Changed after the first day is worked out from the old mode, and before set_draft bounds it by
  // the new one.
  mode_ = Mode::period;
  set_draft(first_day);
  show_draft();
}

// The one place that writes draft_, so that after an opening it lies within the bounds below. The
// mode must be set by then.
void DueDatePicker::set_draft(scene::Date date) {
  // A period's first day no later than the one whose due date is the last the guide keeps.
  const scene::Date latest = mode_ == Mode::period
                                 ? dating::add_days(dating::latest_date, -dating::pregnancy_days)
                                 : dating::latest_date;
  // Both ends are allowed. At an end, a further tap outwards leaves the draft as it is, with no
  // message.
  draft_ = std::clamp(date, dating::earliest_date, latest);
}

// A day step carries into the next month or year: 31 January up is 1 February.
void DueDatePicker::step_days(int days) {
  set_draft(dating::add_days(draft_, days));
  show_draft();
}

// Steps by whole months, the year steppers by 12. The sum is done on year and month alone, so
// December 2026 and one month is January 2027.
void DueDatePicker::step_months(int months) {
  const chr::year_month moved =
      chr::year_month{draft_.year(), draft_.month()} + chr::months{months};
  // The day is cut to the length of the new month, or the date would not exist: 31 January 2027
  // goes to 28 February, and 29 February 2028 a year on to 28 February 2029. The cut day is not
  // remembered: one more month up gives 28 March, not 31.
  const chr::day last =
      chr::year_month_day_last{moved.year(), chr::month_day_last{moved.month()}}.day();
  set_draft(scene::Date{moved.year(), moved.month(), std::min(draft_.day(), last)});
  show_draft();
}

void DueDatePicker::set_first_baby(bool first) {
  first_baby_ = first;
  show_draft();
}

// In birth mode the draft is no due date; Save and show_draft ask for this only in the other two
// modes.
scene::Date DueDatePicker::due() const {
  return mode_ == Mode::period ? dating::due_from_period(draft_) : draft_;
}

// Judged afresh at each call against the clock's today, and used both to draw the page and to
// guard Save, so that the two follow the same rules. Empty when the date can be right.
std::optional<std::string> DueDatePicker::refusal() const {
  const scene::Date today = engine().clock().today();
  if (mode_ == Mode::birth) {
    const std::optional<scene::Details>& held = engine().store().details();
    // No due date to measure from, so nothing is refused; Save looks for the details itself and
    // keeps nothing without them.
    if (!held) return std::nullopt;
    const std::optional<dating::BirthRefusal> why =
        dating::birth_refusal(draft_, held->due_date, today);
    if (!why) return std::nullopt;
    // The last case leaves the switch for the return below it. With no default, a compiler can
    // warn when a refusal is added without a case.
    switch (*why) {
      case dating::BirthRefusal::after_today:
        return BirthAfterToday;
      case dating::BirthRefusal::too_early:
        return dated(BirthTooEarly, held->due_date);
      case dating::BirthRefusal::too_late:
        break;
    }
    // The date named is the due date held, which sets the limit, not the birth date being set.
    return dated(BirthTooLate, held->due_date);
  }
  // A period has a check of its own, given the first day as the reader set it and not the due date
  // worked out from it.
  const std::optional<dating::Refusal> why = mode_ == Mode::period
                                                 ? dating::period_refusal(draft_, today)
                                                 : dating::refusal(draft_, today);
  if (!why) return std::nullopt;
  switch (*why) {
    case dating::Refusal::more_than_42_weeks_ahead:
      return TooFarAhead;
    case dating::Refusal::more_than_4_weeks_ago:
      // Said of the period that the reader set, not of the due date it gives.
      return mode_ == Mode::period ? PeriodTooLongAgo : TooLongAgo;
    case dating::Refusal::period_after_today:
      break;
  }
  return PeriodAfterToday;
}

// Callers change the members first and then call this. It relies on nothing shown before, so it
// serves an opening, a change of mode and a step alike.
void DueDatePicker::show_draft() {
  const bool birth = mode_ == Mode::birth;
  engine().set_text(TitleText, birth ? BirthTitle : DueDateTitle);
  ModeChoices.set_shown(!birth);
  DueDateExtras.set_shown(!birth);
  BirthExtras.set_shown(birth);
  // In the other modes the removal button is not touched here: close() hides it when a visit ends.
  if (birth) {
    const std::optional<scene::Details>& held = engine().store().details();
    RemoveBirthButton.set_shown(held && held->birth_date);
  }
  engine().set_text(ModeText, birth ? BirthMode : mode_ == Mode::period ? PeriodMode : DueDateMode);
  // The chrono types turn into numbers only by a cast. The day has no leading zero: "5", not "05".
  engine().set_text(DayText, std::to_string(static_cast<unsigned>(draft_.day())));
  engine().set_text(MonthText, dating::month_name(static_cast<unsigned>(draft_.month())));
  engine().set_text(YearText, std::to_string(static_cast<int>(draft_.year())));
  engine().set_text(FirstBabyText, first_baby_ ? FirstBabyYes : FirstBabyNo);
  // Both buttons of a pair are written each time, so that the dot leaves one as it comes to the
  // other. In birth mode neither of these two has it.
  engine().set_text(DueDateButton, choice(mode_ == Mode::due_date, DueDateChoice));
  engine().set_text(PeriodButton, choice(mode_ == Mode::period, PeriodChoice));
  engine().set_text(FirstBabyButton, choice(first_baby_, FirstBabyChoice));
  engine().set_text(LaterBabyButton, choice(!first_baby_, LaterBabyChoice));
  // Asked once, and the one result decides all four nodes: either the answer with Save, or the
  // reason with the Save that takes no tap.
  const std::optional<std::string> why = refusal();
  AnswerText.set_shown(!why);
  RefusalText.set_shown(why.has_value());
  SaveButton.set_shown(!why);
  SaveDisabled.set_shown(why.has_value());
  if (why) {
    engine().set_text(RefusalText, *why);
  } else if (birth) {
    engine().set_text(AnswerText, dated(BirthAnswer, draft_));
  } else {
    // due(), not the draft: for a period the answer names the date worked out from it.
    engine().set_text(AnswerText, answer(*this, due(), engine().clock().today()));
  }
}

void DueDatePicker::Save() {
  // Checked again at the tap, as the day may have changed since the page was drawn. The page then
  // stays open and is drawn anew with the reason.
  if (refusal()) {
    show_draft();
    return;
  }
  const std::optional<scene::Details>& held = engine().store().details();
  // Only the birth date changes here: the due date, the first-baby answer and the ended mark are
  // carried over from the details held.
  if (mode_ == Mode::birth) {
    if (held) {
      keep({.due_date = held->due_date,
            .first_baby = held->first_baby,
            .birth_date = draft_,
            .ended = held->ended},
           dated(BirthDateSet, draft_));
    }
    // keep has closed the page already when there were details; this closes it when there were
    // none. Closing twice does the same as once.
    close();
    return;
  }
  // A new due date keeps the birth date set, but for a pregnancy that has ended: it starts afresh.
  const std::optional<scene::Date> birth = held && !held->ended ? held->birth_date : std::nullopt;
  // `ended` is not named here, so it takes its default instead of the value held.
  keep({.due_date = due(), .first_baby = first_baby_, .birth_date = birth},
       dated(DueDateSet, due()));
}

// A birth date left out of the new details is an empty one. The change goes through keep, so it
// can be undone like a save; without a birth date held, the page just closes.
void DueDatePicker::RemoveBirth() {
  const std::optional<scene::Details>& held = engine().store().details();
  if (held && held->birth_date) {
    keep({.due_date = held->due_date, .first_baby = held->first_baby, .ended = held->ended},
         BirthDateRemoved);
  }
  close();
}

void DueDatePicker::keep(const scene::Details& details, const std::string& said) {
  scene::DetailsStore& store = engine().store();
  // Copied before the save replaces the details; after it, the undo would bring back the new ones.
  before_ = store.details();
  // A failed save does not stop here: the page closes and the undo bar shows beside the problem.
  kept(store.save(details));
  close();
  engine().set_text(UndoText, said);
  UndoBar.show();
}

void DueDatePicker::Undo() {
  // The outer optional says whether there is a change to undo, the inner one whether there were
  // details before it. After a reader's first save the inner one is empty, so undoing drops the
  // details.
  if (before_) {
    scene::DetailsStore& store = engine().store();
    kept(*before_ ? store.save(**before_) : store.drop_details());
    // Used up, so that a second call only hides the bar.
    before_.reset();
  }
  UndoBar.hide();
}

void DueDatePicker::CloseUndo() {
  before_.reset();
  UndoBar.hide();
}

// Called after each write, undo included, so a write that succeeds also hides the problem left by
// an earlier one.
void DueDatePicker::kept(bool saved) {
  engine().set_text(SaveProblem, NotKept);
  SaveProblem.set_shown(!saved);
}

// Ties the scene's names to the members, and lists for each text node the words it may be given.
// Those lists repeat by hand what show_draft, keep and kept write: a new wording there needs its
// place here too.
void DueDatePicker::describe(scene::ClassTable<DueDatePicker>& t) {
  t.field("PickerPage", &DueDatePicker::PickerPage);
  t.field("TitleText", &DueDatePicker::TitleText);
  t.field("ModeChoices", &DueDatePicker::ModeChoices);
  t.field("DueDateExtras", &DueDatePicker::DueDateExtras);
  t.field("BirthExtras", &DueDatePicker::BirthExtras);
  t.field("RemoveBirthButton", &DueDatePicker::RemoveBirthButton);
  t.field("ModeText", &DueDatePicker::ModeText);
  t.field("DayText", &DueDatePicker::DayText);
  t.field("MonthText", &DueDatePicker::MonthText);
  t.field("YearText", &DueDatePicker::YearText);
  t.field("FirstBabyText", &DueDatePicker::FirstBabyText);
  t.field("AnswerText", &DueDatePicker::AnswerText);
  t.field("RefusalText", &DueDatePicker::RefusalText);
  t.field("SaveButton", &DueDatePicker::SaveButton);
  t.field("SaveDisabled", &DueDatePicker::SaveDisabled);
  t.field("DueDateButton", &DueDatePicker::DueDateButton);
  t.field("PeriodButton", &DueDatePicker::PeriodButton);
  t.field("FirstBabyButton", &DueDatePicker::FirstBabyButton);
  t.field("LaterBabyButton", &DueDatePicker::LaterBabyButton);
  t.field("UndoBar", &DueDatePicker::UndoBar);
  t.field("UndoText", &DueDatePicker::UndoText);
  t.field("SaveProblem", &DueDatePicker::SaveProblem);
  CountWords::describe(t, &DueDatePicker::counts);
  t.wording("DueDateMode", &DueDatePicker::DueDateMode);
  t.wording("PeriodMode", &DueDatePicker::PeriodMode);
  t.wording("FirstBabyYes", &DueDatePicker::FirstBabyYes);
  t.wording("FirstBabyNo", &DueDatePicker::FirstBabyNo);
  t.wording("DueDateChoice", &DueDatePicker::DueDateChoice);
  t.wording("PeriodChoice", &DueDatePicker::PeriodChoice);
  t.wording("FirstBabyChoice", &DueDatePicker::FirstBabyChoice);
  t.wording("LaterBabyChoice", &DueDatePicker::LaterBabyChoice);
  t.wording("DueDateAnswer", &DueDatePicker::DueDateAnswer, {"date"});
  t.wording("WeeksAnswer", &DueDatePicker::WeeksAnswer, {"date", "weeks", "days"});
  t.wording("TooFarAhead", &DueDatePicker::TooFarAhead);
  t.wording("TooLongAgo", &DueDatePicker::TooLongAgo);
  t.wording("PeriodAfterToday", &DueDatePicker::PeriodAfterToday);
  t.wording("PeriodTooLongAgo", &DueDatePicker::PeriodTooLongAgo);
  t.wording("DueDateSet", &DueDatePicker::DueDateSet, {"date"});
  t.wording("NotKept", &DueDatePicker::NotKept);
  t.wording("DueDateTitle", &DueDatePicker::DueDateTitle);
  t.wording("BirthTitle", &DueDatePicker::BirthTitle);
  t.wording("BirthMode", &DueDatePicker::BirthMode);
  t.wording("BirthAnswer", &DueDatePicker::BirthAnswer, {"date"});
  t.wording("BirthAfterToday", &DueDatePicker::BirthAfterToday);
  t.wording("BirthTooEarly", &DueDatePicker::BirthTooEarly, {"date"});
  t.wording("BirthTooLate", &DueDatePicker::BirthTooLate, {"date"});
  t.wording("BirthDateSet", &DueDatePicker::BirthDateSet, {"date"});
  t.wording("BirthDateRemoved", &DueDatePicker::BirthDateRemoved);
  using Texts = std::vector<std::string>;
  t.sets_texts("TitleText", [](const DueDatePicker& p) {
    return Texts{p.DueDateTitle, p.BirthTitle};
  });
  t.sets_texts("ModeText", [](const DueDatePicker& p) {
    return Texts{p.DueDateMode, p.PeriodMode, p.BirthMode};
  });
  t.sets_texts("DayText", [](const DueDatePicker&) { return numbers(1, 31); });
  t.sets_texts("MonthText", [](const DueDatePicker&) { return month_names(); });
  // These years have to cover what set_draft lets through, from earliest_date to latest_date.
  t.sets_texts("YearText", [](const DueDatePicker&) { return numbers(2020, 2040); });
  t.sets_texts("FirstBabyText", [](const DueDatePicker& p) {
    return Texts{p.FirstBabyYes, p.FirstBabyNo};
  });
  t.sets_texts("AnswerText", [](const DueDatePicker& p) {
    Texts all = answers(p);
    // The vector is a temporary that lives until the loop ends, so its strings can be moved out.
    for (std::string& birth : dated_texts({&p.BirthAnswer})) all.push_back(std::move(birth));
    return all;
  });
  t.sets_texts("RefusalText", [](const DueDatePicker& p) {
    // 24 texts with a date, twelve for each wording, and then the five without one.
    Texts all = dated_texts({&p.BirthTooEarly, &p.BirthTooLate});
    for (const std::string* w : {&p.TooFarAhead, &p.TooLongAgo, &p.PeriodAfterToday,
                                 &p.PeriodTooLongAgo, &p.BirthAfterToday}) {
      all.push_back(*w);
    }
    return all;
  });
  // Makes the list for a choice button: its words with the dot and without. The member pointer is
  // captured by value, as the inner function runs after `both` has returned, and the words are
  // read only then.
  auto both = [](const std::string DueDatePicker::*words) {
    return [words](const DueDatePicker& p) {
      return Texts{choice(true, p.*words), choice(false, p.*words)};
    };
  };
  t.sets_texts("DueDateButton", both(&DueDatePicker::DueDateChoice));
  t.sets_texts("PeriodButton", both(&DueDatePicker::PeriodChoice));
  t.sets_texts("FirstBabyButton", both(&DueDatePicker::FirstBabyChoice));
  t.sets_texts("LaterBabyButton", both(&DueDatePicker::LaterBabyChoice));
  t.sets_texts("UndoText", [](const DueDatePicker& p) {
    Texts all = dated_texts({&p.DueDateSet, &p.BirthDateSet});
    all.push_back(p.BirthDateRemoved);
    return all;
  });
  t.sets_texts("SaveProblem", [](const DueDatePicker& p) { return Texts{p.NotKept}; });
  t.handler("Open", &DueDatePicker::Open);
  t.handler("OpenBirth", &DueDatePicker::OpenBirth);
  t.handler("RemoveBirth", &DueDatePicker::RemoveBirth);
  t.handler("Cancel", &DueDatePicker::Cancel);
  t.handler("UseDueDate", &DueDatePicker::UseDueDate);
  t.handler("UsePeriod", &DueDatePicker::UsePeriod);
  // The steppers and the two first-baby choices all end in show_draft, so a tap shows at once.
  t.handler("DayUp", &DueDatePicker::DayUp);
  t.handler("DayDown", &DueDatePicker::DayDown);
  t.handler("MonthUp", &DueDatePicker::MonthUp);
  t.handler("MonthDown", &DueDatePicker::MonthDown);
  t.handler("YearUp", &DueDatePicker::YearUp);
  t.handler("YearDown", &DueDatePicker::YearDown);
  t.handler("FirstBaby", &DueDatePicker::FirstBaby);
  t.handler("NotFirstBaby", &DueDatePicker::NotFirstBaby);
  t.handler("Save", &DueDatePicker::Save);
  t.handler("Undo", &DueDatePicker::Undo);
  t.handler("CloseUndo", &DueDatePicker::CloseUndo);
}
