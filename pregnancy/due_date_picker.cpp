#include "pregnancy/due_date_picker.hpp"

#include <algorithm>

#include "dating/calendar.hpp"
#include "dating/pregnancy.hpp"
#include "scene/engine.hpp"
#include "scene/wording.hpp"

namespace {

const scene::Registration<DueDatePicker> registration{"DueDatePicker"};

namespace chr = std::chrono;

}  // namespace

void DueDatePicker::start() {
  UndoBar.hide();
  SaveProblem.hide();
}

void DueDatePicker::Open() {
  const std::optional<scene::Details>& held = engine().store().details();
  mode_ = Mode::due_date;
  set_draft(held ? held->due_date : engine().clock().today());
  first_baby_ = held ? held->first_baby : true;
  show_draft();
  CloseUndo();
  PickerPage.show();
}

void DueDatePicker::Cancel() { PickerPage.hide(); }

void DueDatePicker::UseDueDate() {
  const scene::Date due_date = due();
  mode_ = Mode::due_date;
  set_draft(due_date);
  show_draft();
}

void DueDatePicker::UsePeriod() {
  const scene::Date first_day =
      mode_ == Mode::due_date ? dating::add_days(draft_, -dating::pregnancy_days) : draft_;
  mode_ = Mode::period;
  set_draft(first_day);
  show_draft();
}

void DueDatePicker::set_draft(scene::Date date) {
  // A period's first day no later than the one whose due date is the last the guide keeps.
  const scene::Date latest = mode_ == Mode::period
                                 ? dating::add_days(dating::latest_date, -dating::pregnancy_days)
                                 : dating::latest_date;
  draft_ = std::clamp(date, dating::earliest_date, latest);
}

void DueDatePicker::step_days(int days) {
  set_draft(dating::add_days(draft_, days));
  show_draft();
}

void DueDatePicker::step_months(int months) {
  const chr::year_month moved =
      chr::year_month{draft_.year(), draft_.month()} + chr::months{months};
  const chr::day last =
      chr::year_month_day_last{moved.year(), chr::month_day_last{moved.month()}}.day();
  set_draft(scene::Date{moved.year(), moved.month(), std::min(draft_.day(), last)});
  show_draft();
}

void DueDatePicker::set_first_baby(bool first) {
  first_baby_ = first;
  show_draft();
}

scene::Date DueDatePicker::due() const {
  return mode_ == Mode::period ? dating::due_from_period(draft_) : draft_;
}

std::optional<std::string> DueDatePicker::refusal() const {
  const scene::Date today = engine().clock().today();
  const std::optional<dating::Refusal> why = mode_ == Mode::period
                                                 ? dating::period_refusal(draft_, today)
                                                 : dating::refusal(draft_, today);
  if (!why) return std::nullopt;
  switch (*why) {
    case dating::Refusal::more_than_42_weeks_ahead:
      return TooFarAhead;
    case dating::Refusal::more_than_4_weeks_ago:
      return TooLongAgo;
    case dating::Refusal::period_after_today:
      break;
  }
  return PeriodAfterToday;
}

void DueDatePicker::show_draft() {
  engine().set_text(ModeText, mode_ == Mode::period ? PeriodMode : DueDateMode);
  engine().set_text(DayText, std::to_string(static_cast<unsigned>(draft_.day())));
  engine().set_text(MonthText, dating::month_name(static_cast<unsigned>(draft_.month())));
  engine().set_text(YearText, std::to_string(static_cast<int>(draft_.year())));
  engine().set_text(FirstBabyText, first_baby_ ? FirstBabyYes : FirstBabyNo);
  mark(DueDateButton, mode_ == Mode::due_date, DueDateChoice);
  mark(PeriodButton, mode_ == Mode::period, PeriodChoice);
  mark(FirstBabyButton, first_baby_, FirstBabyChoice);
  mark(LaterBabyButton, !first_baby_, LaterBabyChoice);
  if (std::optional<std::string> why = refusal()) {
    engine().set_text(AnswerText, *why);
    return;
  }
  const dating::Progress today = dating::progress(due(), engine().clock().today());
  const std::string date = dating::in_words(due());
  engine().set_text(AnswerText,
                    today.days_pregnant < 0
                        ? scene::filled(DueDateAnswer, {{"date", date}})
                        : scene::filled(WeeksAnswer, {{"date", date},
                                                      {"weeks", counts.of_weeks(today.weeks)},
                                                      {"days", counts.of_days(today.days)}}));
}

void DueDatePicker::mark(const scene::NodeRef& button, bool chosen, const std::string& text) {
  engine().set_text(button, (chosen ? "• " : "") + text);
}

void DueDatePicker::Save() {
  if (refusal()) {
    show_draft();
    return;
  }
  scene::DetailsStore& store = engine().store();
  before_ = store.details();
  const scene::Details details{due(), first_baby_};
  kept(store.save(details));
  PickerPage.hide();
  engine().set_text(UndoText,
                    scene::filled(DueDateSet, {{"date", dating::in_words(details.due_date)}}));
  UndoBar.show();
}

void DueDatePicker::Undo() {
  if (before_) {
    scene::DetailsStore& store = engine().store();
    kept(*before_ ? store.save(**before_) : store.forget());
    before_.reset();
  }
  UndoBar.hide();
}

void DueDatePicker::CloseUndo() {
  before_.reset();
  UndoBar.hide();
}

void DueDatePicker::kept(bool saved) {
  engine().set_text(SaveProblem, NotKept);
  SaveProblem.set_shown(!saved);
}

void DueDatePicker::describe(scene::ClassTable<DueDatePicker>& t) {
  t.field("PickerPage", &DueDatePicker::PickerPage);
  t.field("ModeText", &DueDatePicker::ModeText);
  t.field("DayText", &DueDatePicker::DayText);
  t.field("MonthText", &DueDatePicker::MonthText);
  t.field("YearText", &DueDatePicker::YearText);
  t.field("FirstBabyText", &DueDatePicker::FirstBabyText);
  t.field("AnswerText", &DueDatePicker::AnswerText);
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
  t.wording("DueDateSet", &DueDatePicker::DueDateSet, {"date"});
  t.wording("NotKept", &DueDatePicker::NotKept);
  t.handler("Open", &DueDatePicker::Open);
  t.handler("Cancel", &DueDatePicker::Cancel);
  t.handler("UseDueDate", &DueDatePicker::UseDueDate);
  t.handler("UsePeriod", &DueDatePicker::UsePeriod);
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
