/*
 * Writes what the guide says of the pregnancy today: the summary, the marked week in the index and
 * the list of appointments. render does this from the details held and the date, and notes the
 * store's revision and the day it worked from; frame compares both and renders again when either
 * has changed. this_page_ carries the week's page from render to ThisWeek, and is empty when no
 * week is counted. The notice of the store's trouble stands apart: start fills it once, and the
 * reader's taps unfold or dismiss it.
 */
#include "pregnancy/pregnancy_today.hpp"

#include <algorithm>
#include <string>

#include "dating/baby.hpp"
#include "dating/pregnancy.hpp"
#include "scene/engine.hpp"
#include "scene/wording.hpp"
#include "steps/groups.hpp"

namespace {

const scene::Registration<PregnancyToday> registration{"PregnancyToday"};

std::string numbered(const char* name, std::size_t k) { return name + std::to_string(k); }

// The bindings of the visits' words, which are `NAME` followed by "Name" and "Note".
struct VisitWords {
  dating::Visit visit;
  const char* name;
};
// The order of the rows is free, as describe finds each visit's place by index_of. A visit named
// from visitName needs a row here, or its name is not bound; check-ups have none, since they share
// CheckUpName.
constexpr VisitWords visit_words[] = {
    {dating::Visit::booking, "Booking"},
    {dating::Visit::dating_scan, "DatingScan"},
    {dating::Visit::combined_test, "CombinedTest"},
    {dating::Visit::whooping_cough, "WhoopingCough"},
    {dating::Visit::anomaly_scan, "AnomalyScan"},
    {dating::Visit::rsv_vaccine, "RsvVaccine"},
    {dating::Visit::flu_vaccine, "FluVaccine"},
};

// The enumerator's value is the place in visitName and visitNote, so both must be long enough for
// the visits looked up in them.
std::size_t index_of(dating::Visit visit) { return static_cast<std::size_t>(visit); }

// Where the check-up of `week` is in dating::check_ups, or its size when none is.
std::size_t check_up_index(int week) {
  const auto& all = dating::check_ups;
  auto it = std::find_if(all.begin(), all.end(),
                         [&](const dating::CheckUp& c) { return c.week == week; });
  // When nothing is found this is end minus begin, the size, which note_of reads as "no note".
  return static_cast<std::size_t>(it - all.begin());
}

// "16+0".
std::string weeks_text(dating::WeekDay w) {
  return std::to_string(w.weeks) + "+" + std::to_string(w.days);
}

// The week button of page k (from 0, week k + 2's) marked as this week's: its own number with
// the dot that the week index's note names.
std::string week_mark(std::size_t k) { return "• " + (k == 0 ? "1–2" : std::to_string(k + 2)); }

}  // namespace

// The trouble is read once, here. render at the end fills the texts before the first frame and
// sets the marks that frame compares.
void PregnancyToday::start() {
  const scene::StoreTrouble trouble = engine().store().trouble();
  const bool troubled = trouble.unreadable || trouble.not_kept;
  NoticeCard.set_shown(troubled);
  if (troubled) {
    // The two troubles are independent, so both texts can show at once.
    UnreadableText.set_shown(trouble.unreadable);
    NotKeptText.set_shown(trouble.not_kept);
    engine().set_text(NoticeDetails, account(trouble));
    // The account is written but folded, until its button is tapped.
    NoticeDetails.hide();
    NoticeDetailsButton.show();
  }
  render();
}

// Gives one sentence for each trouble. A file that was unreadable but moved aside, with a store
// that keeps nothing, gives two; if it could not be moved, only the first is said.
std::string PregnancyToday::account(const scene::StoreTrouble& trouble) const {
  std::vector<std::string> said;
  if (trouble.unreadable) {
    // An empty kept_as means that the file was not moved aside, so there is no file name to give.
    said.push_back(trouble.kept_as.empty()
                       ? scene::filled(UnmovableAccount, {{"fault", trouble.fault}})
                       : scene::filled(UnreadableAccount,
                                       {{"fault", trouble.fault}, {"file", trouble.kept_as}}));
  }
  // A file that could not be moved aside says already that nothing will be kept.
  if (trouble.not_kept && !(trouble.unreadable && trouble.kept_as.empty())) {
    // Without a folder there is none to name, so the wording gives the reason alone.
    said.push_back(trouble.folder.empty()
                       ? scene::filled(NoFolderAccount, {{"reason", trouble.reason}})
                       : scene::filled(NotKeptAccount,
                                       {{"folder", trouble.folder}, {"reason", trouble.reason}}));
  }
  std::string text;
  // The space goes before each sentence but the first, so the text has none at its end.
  for (const std::string& sentence : said) text += (text.empty() ? "" : " ") + sentence;
  return text;
}

void PregnancyToday::ShowNoticeDetails() {
  NoticeDetails.show();
  NoticeDetailsButton.hide();
}

// Picks up a change of details whoever saved it, and a new day while the guide is open, without
// being told of either. Otherwise a frame costs two comparisons.
void PregnancyToday::frame() {
  if (revision_ != engine().store().revision() || rendered_for_ != engine().clock().today()) {
    render();
  }
}

// The values are copied now and put back when the returned function is called. These are the
// members that render and show_past write; another one written there belongs in this list too. The
// nodes are not restored here.
std::optional<scene::Controller::GiveBack> PregnancyToday::rehearsal_give_back() {
  return [this, page = this_page_, revision = revision_, date = rendered_for_, past = past_shown_] {
    this_page_ = page;
    revision_ = revision;
    rendered_for_ = date;
    past_shown_ = past;
  };
}

// Takes the cases in order: no details or an ended pregnancy, a baby born, then a pregnancy with a
// due date to count by. The order matters: details marked as ended that also hold a birth date are
// shown as ended.
void PregnancyToday::render() {
  const std::optional<scene::Details>& details = engine().store().details();
  const scene::Date today = engine().clock().today();
  // Noted before the early returns below; set after them, a reader without details would have the
  // page rendered again in every frame.
  revision_ = engine().store().revision();
  rendered_for_ = today;
  // Set ahead of the cases, so that the card also goes when the pregnancy is no longer marked as
  // ended.
  EndedCard.set_shown(details && details->ended);
  if (!details || details->ended) {
    SummaryCard.hide();
    // An ended pregnancy has its own card, so this one is for a reader with no details at all.
    NoDetailsCard.set_shown(!details);
    if (details) {
      render_uncounted(WeekIndexEnded, AppointmentsEnded);
    } else {
      render_uncounted(WeekIndexNoDetails, AppointmentsNoDetails);
    }
    return;
  }
  // From here the weeks are no longer counted: the summary goes, the index says so and no week is
  // marked.
  if (dating::born(details->birth_date, today)) {
    this_page_.reset();
    SummaryCard.hide();
    NoDetailsCard.hide();
    engine().set_text(WeekIndexNote, WeekIndexBorn);
    mark_week(std::nullopt);
    return;
  }
  const dating::Progress progress = dating::progress(details->due_date, today);
  const dating::Stage stage = dating::stage(progress);
  // A pregnancy not yet started counts as well, and has a page and a button; only a stopped count
  // has neither.
  const bool counted = stage != dating::Stage::stopped;
  const int page_week = dating::page_week(progress);
  if (counted) {
    // Page 0 is that of weeks 1 and 2, so week 20 is page 18. The week must be at least 2 here: a
    // smaller one would wrap round to a huge index.
    this_page_ = static_cast<std::size_t>(page_week - 2);
  } else {
    this_page_.reset();
  }
  engine().set_text(WeeksText, weeks_line(progress, stage));
  engine().set_text(DaysText, days_line(progress, stage, details->due_date));
  const std::string week = week_name(page_week);
  engine().set_text(ThisWeekButton, scene::filled(ThisWeekLabel, {{"week", week}}));
  ThisWeekButton.set_shown(counted);
  engine().set_text(WeekIndexNote,
                    counted ? scene::filled(WeekIndexLine, {{"week", week}}) : WeekIndexStopped);
  mark_week(this_page_);
  // Done for a stopped count too, which keeps its summary card and its list.
  render_appointments(*details, today);
  NoDetailsCard.hide();
  SummaryCard.show();
  // The engine may have no calendar, and the button would then have nothing to write to.
  CalendarButton.set_shown(engine().calendar() != nullptr);
}

// Nodes keep what they were last given, so when a counted pregnancy is ended or forgotten, its
// rows, buttons and calendar message have to be taken away here one by one.
void PregnancyToday::render_uncounted(const std::string& week_index_note,
                                      const std::string& appointments_lead) {
  this_page_.reset();
  engine().set_text(WeekIndexNote, week_index_note);
  mark_week(std::nullopt);
  engine().set_text(AppointmentsLead, appointments_lead);
  steps::hide_all(row);
  ShowPastButton.hide();
  HidePastButton.hide();
  CalendarButton.hide();
  CalendarText.hide();
}

std::string PregnancyToday::weeks_line(const dating::Progress& progress,
                                       dating::Stage stage) const {
  // These two stages have lines without numbers; the others give full weeks and the days over.
  if (stage == dating::Stage::not_started) return NotStartedLine;
  if (stage == dating::Stage::stopped) return StoppedLine;
  return scene::filled(WeeksLine, {{"weeks", counts.of_weeks(progress.weeks)},
                                   {"days", counts.of_days(progress.days)}});
}

std::string PregnancyToday::days_line(const dating::Progress& progress, dating::Stage stage,
                                      scene::Date due) const {
  const std::string date = dating::in_words(due);
  // days_to_go falls below zero after the due date: three days late it is -3, and this says "3
  // days". It is used only in the two stages past the date.
  const std::string days_past = counts.of_days(-progress.days_to_go);
  switch (stage) {
    case dating::Stage::not_started:
    case dating::Stage::counting:
      return scene::filled(DaysToGoLine,
                           {{"days", counts.of_days(progress.days_to_go)}, {"date", date}});
    case dating::Stage::due_today:
      // The advice joins the same text after a space, since one node holds both.
      return scene::filled(DueTodayLine, {{"date", date}}) + " " + PastDueAdvice;
    case dating::Stage::past_due:
      return scene::filled(DueWasLine, {{"days", days_past}, {"date", date}}) + " " + PastDueAdvice;
    case dating::Stage::week_42:
      return scene::filled(DueWasLine, {{"days", days_past}, {"date", date}}) + " " + Week42Advice;
    case dating::Stage::stopped:
      // A stopped count leaves the switch for the last line, which gives the due date but no
      // number of days.
      break;
  }
  return scene::filled(StoppedAdvice, {{"date", date}});
}

// Weeks 1 and 2 share a page and so a name; from week 3 the number is filled in.
std::string PregnancyToday::week_name(int week) const {
  return week <= 2 ? FirstWeeksName : scene::filled(WeekName, {{"n", std::to_string(week)}});
}

// Fills the summary's next appointment and the rows of the list. past_shown_ decides only which
// rows show, not what they say.
void PregnancyToday::render_appointments(const scene::Details& details, scene::Date today) {
  const auto dated = dating::dated_appointments(details.due_date, details.first_baby, today);
  // Null when no appointment is next; the line is then hidden below, and whatever text it had
  // stays unseen.
  const dating::DatedAppointment* next = dating::next_appointment(dated);
  if (next) {
    // What has begun is now, not next.
    engine().set_text(NextText, scene::filled(next->started ? NowLine : NextLine,
                                              {{"appointment", name_of(next->appointment)},
                                               {"when", when_of(*next)}}));
  }
  NextText.set_shown(next != nullptr);
  engine().set_text(
      AppointmentsLead,
      scene::filled(details.first_baby ? AppointmentsFirstBaby : AppointmentsLaterBaby,
                    {{"date", dating::in_words(details.due_date)}}));
  bool any_past = false;
  for (std::size_t k = 0; k < row_count; ++k) {
    // The rows are fixed nodes and the list may be shorter: with 9 appointments, the tenth row and
    // those after it are hidden. An appointment beyond row_count would have no row.
    if (k >= dated.size()) {
      row[k].hide();
      continue;
    }
    const bool past = dated[k].standing == dating::Standing::past;
    engine().set_text(rowName[k], name_of(dated[k].appointment));
    engine().set_text(rowWhen[k], row_text(dated[k]));
    // A past row is filled even when it is folded away.
    row[k].set_shown(!past || past_shown_);
    any_past = any_past || past;
  }
  // At most one of the two buttons shows, and neither when nothing is past, as there would be
  // nothing to unfold.
  ShowPastButton.set_shown(any_past && !past_shown_);
  HidePastButton.set_shown(any_past && past_shown_);
}

// The check-ups share one wording with the week filled in; the other visits each have a name of
// their own.
std::string PregnancyToday::name_of(const dating::Appointment& a) const {
  if (a.visit == dating::Visit::check_up) {
    return scene::filled(CheckUpName, {{"week", std::to_string(a.week)}});
  }
  return visitName[index_of(a.visit)];
}

std::string PregnancyToday::when_of(const dating::DatedAppointment& d) const {
  const dating::Appointment& a = d.appointment;
  // Both ends are tested first, as an appointment with both would also pass either test below and
  // lose half of its range. `first` must be set wherever `from` is, and `last` wherever `to` is,
  // since they are read unchecked.
  if (a.from && a.to) {
    return scene::filled(BetweenWeeks, {{"from", weeks_text(*a.from)},
                                        {"to", weeks_text(*a.to)},
                                        {"dates", dating::range_in_words(*d.first, *d.last)}});
  }
  if (a.to) {
    return scene::filled(ByWeek, {{"to", weeks_text(*a.to)}, {"date", dating::in_words(*d.last)}});
  }
  if (a.from) {
    return scene::filled(FromWeek,
                         {{"from", weeks_text(*a.from)}, {"date", dating::in_words(*d.first)}});
  }
  // Neither end is given, so there is no date to name.
  return AnyStage;
}

// "Past. 16+0 to 16+6 weeks: 17 to 23 February 2027. NOTE"
std::string PregnancyToday::row_text(const dating::DatedAppointment& d) const {
  std::string text;
  // An open appointment that has not begun gets no mark, so its row starts with the weeks.
  switch (d.standing) {
    case dating::Standing::open:
      if (d.started) text = NowMark + " ";
      break;
    case dating::Standing::past:
      text = PastMark + " ";
      break;
    case dating::Standing::still_offered:
      text = StillOfferedMark + " ";
      break;
    case dating::Standing::not_booked:
      text = NotBookedMark + " ";
      break;
  }
  text += when_of(d) + ".";
  const std::string& note = note_of(d.appointment);
  // Notes are optional in the scene; without one the row ends at the full stop after the dates.
  if (!note.empty()) text += " " + note;
  return text;
}

const std::string& PregnancyToday::note_of(const dating::Appointment& a) const {
  // Static because a reference is returned: a local string would be gone by the time the caller
  // reads it.
  static const std::string none;
  if (a.visit != dating::Visit::check_up) return visitNote[index_of(a.visit)];
  const std::size_t k = check_up_index(a.week);
  // A week with no place in the table gives an index past the end, and so the empty note.
  return k < checkUpNote.size() ? checkUpNote[k] : none;
}

// Goes through all the buttons each time, so that last week's mark goes as the new one comes.
void PregnancyToday::mark_week(std::optional<std::size_t> page) {
  for (std::size_t k = 0; k < page_count; ++k) {
    // An empty optional equals no number, so nullopt clears them all. Page 18 gets "• 20".
    if (page == k) {
      engine().set_text(weekButton[k], week_mark(k));
    } else {
      engine().clear_text(weekButton[k]);
    }
  }
}

void PregnancyToday::ThisWeek() {
  // Taps the week's own button, so that the page opens just as it does from the index. With no
  // week counted, nothing happens.
  if (this_page_) engine().reach_and_tap(weekButton[*this_page_]);
}

void PregnancyToday::OpenAppointments() { AppointmentsPage.show(); }

// The past appointments fold again with the screen.
void PregnancyToday::CloseAppointments() {
  AppointmentsPage.hide();
  show_past(false);
}

// frame does not watch past_shown_, so the list is rendered here at once.
void PregnancyToday::show_past(bool shown) {
  past_shown_ = shown;
  render();
}

// Folds the details again too, as start leaves them.
void PregnancyToday::DismissNotice() {
  NoticeCard.hide();
  NoticeDetails.hide();
  NoticeDetailsButton.show();
}

void PregnancyToday::describe(scene::ClassTable<PregnancyToday>& t) {
  t.field("NoDetailsCard", &PregnancyToday::NoDetailsCard);
  t.field("SummaryCard", &PregnancyToday::SummaryCard);
  t.field("WeeksText", &PregnancyToday::WeeksText);
  t.field("DaysText", &PregnancyToday::DaysText);
  t.field("NextText", &PregnancyToday::NextText);
  t.field("ThisWeekButton", &PregnancyToday::ThisWeekButton);
  t.field("EndedCard", &PregnancyToday::EndedCard);
  t.field("NoticeCard", &PregnancyToday::NoticeCard);
  t.field("UnreadableText", &PregnancyToday::UnreadableText);
  t.field("NotKeptText", &PregnancyToday::NotKeptText);
  t.field("NoticeDetails", &PregnancyToday::NoticeDetails);
  t.field("NoticeDetailsButton", &PregnancyToday::NoticeDetailsButton);
  t.field("WeekIndexNote", &PregnancyToday::WeekIndexNote);
  t.field("AppointmentsPage", &PregnancyToday::AppointmentsPage);
  t.field("AppointmentsLead", &PregnancyToday::AppointmentsLead);
  t.field("ShowPastButton", &PregnancyToday::ShowPastButton);
  t.field("HidePastButton", &PregnancyToday::HidePastButton);
  t.field("CalendarButton", &PregnancyToday::CalendarButton);
  t.field("CalendarText", &PregnancyToday::CalendarText);
  t.wording("CalendarWritten", &PregnancyToday::CalendarWritten, {"path"});
  t.wording("CalendarDownloaded", &PregnancyToday::CalendarDownloaded, {"file"});
  t.wording("CalendarNotWritten", &PregnancyToday::CalendarNotWritten, {"problem"});
  t.wording("CalendarNothing", &PregnancyToday::CalendarNothing);
  // The scene's names count from 1 and the arrays from 0: page 18, week 20's, is weekButton19. k
  // is captured by value because the functions are called after the loop has moved on.
  for (std::size_t k = 0; k < page_count; ++k) {
    t.field(numbered("weekButton", k + 1),
            [k](PregnancyToday& c) -> scene::NodeRef& { return c.weekButton[k]; });
    // The mark is the only text set on a week button, so its list has one entry.
    t.sets_texts(numbered("weekButton", k + 1),
                 [k](const PregnancyToday&) { return std::vector<std::string>{week_mark(k)}; });
  }
  for (std::size_t k = 0; k < row_count; ++k) {
    t.field(numbered("row", k + 1), [k](PregnancyToday& c) -> scene::NodeRef& { return c.row[k]; });
    t.field(numbered("rowName", k + 1),
            [k](PregnancyToday& c) -> scene::NodeRef& { return c.rowName[k]; });
    t.field(numbered("rowWhen", k + 1),
            [k](PregnancyToday& c) -> scene::NodeRef& { return c.rowWhen[k]; });
  }
  CountWords::describe(t, &PregnancyToday::counts);
  t.wording("WeeksLine", &PregnancyToday::WeeksLine, {"weeks", "days"});
  t.wording("NotStartedLine", &PregnancyToday::NotStartedLine);
  t.wording("StoppedLine", &PregnancyToday::StoppedLine);
  t.wording("DaysToGoLine", &PregnancyToday::DaysToGoLine, {"days", "date"});
  t.wording("DueTodayLine", &PregnancyToday::DueTodayLine, {"date"});
  t.wording("DueWasLine", &PregnancyToday::DueWasLine, {"days", "date"});
  t.wording("PastDueAdvice", &PregnancyToday::PastDueAdvice);
  t.wording("Week42Advice", &PregnancyToday::Week42Advice);
  t.wording("StoppedAdvice", &PregnancyToday::StoppedAdvice, {"date"});
  t.wording("NextLine", &PregnancyToday::NextLine, {"appointment", "when"});
  t.wording("NowLine", &PregnancyToday::NowLine, {"appointment", "when"});
  t.wording("ThisWeekLabel", &PregnancyToday::ThisWeekLabel, {"week"});
  t.wording("FirstWeeksName", &PregnancyToday::FirstWeeksName);
  t.wording("WeekName", &PregnancyToday::WeekName, {"n"});
  t.wording("UnreadableAccount", &PregnancyToday::UnreadableAccount, {"fault", "file"});
  t.wording("UnmovableAccount", &PregnancyToday::UnmovableAccount, {"fault"});
  t.wording("NotKeptAccount", &PregnancyToday::NotKeptAccount, {"folder", "reason"});
  t.wording("NoFolderAccount", &PregnancyToday::NoFolderAccount, {"reason"});
  t.wording("WeekIndexLine", &PregnancyToday::WeekIndexLine, {"week"});
  t.wording("WeekIndexNoDetails", &PregnancyToday::WeekIndexNoDetails);
  t.wording("WeekIndexStopped", &PregnancyToday::WeekIndexStopped);
  t.wording("WeekIndexEnded", &PregnancyToday::WeekIndexEnded);
  t.wording("WeekIndexBorn", &PregnancyToday::WeekIndexBorn);
  t.wording("AppointmentsNoDetails", &PregnancyToday::AppointmentsNoDetails);
  t.wording("AppointmentsEnded", &PregnancyToday::AppointmentsEnded);
  t.wording("AppointmentsFirstBaby", &PregnancyToday::AppointmentsFirstBaby, {"date"});
  t.wording("AppointmentsLaterBaby", &PregnancyToday::AppointmentsLaterBaby, {"date"});
  t.wording("BetweenWeeks", &PregnancyToday::BetweenWeeks, {"from", "to", "dates"});
  t.wording("ByWeek", &PregnancyToday::ByWeek, {"to", "date"});
  t.wording("FromWeek", &PregnancyToday::FromWeek, {"from", "date"});
  t.wording("AnyStage", &PregnancyToday::AnyStage);
  t.wording("PastMark", &PregnancyToday::PastMark);
  t.wording("NowMark", &PregnancyToday::NowMark);
  t.wording("NotBookedMark", &PregnancyToday::NotBookedMark);
  t.wording("StillOfferedMark", &PregnancyToday::StillOfferedMark);
  t.wording("CheckUpName", &PregnancyToday::CheckUpName, {"week"});
  for (std::size_t k = 0; k < dating::check_ups.size(); ++k) {
    // Named by the week, not by the place in the table: the check-up of week 16 would have
    // "CheckUp16Note". A scene may leave it out, and the row then has no note.
    t.wording(
        "CheckUp" + std::to_string(dating::check_ups[k].week) + "Note",
        [k](PregnancyToday& c) -> std::string& { return c.checkUpNote[k]; }, {},
        scene::Binding::optional);
  }
  // Each visit gives two names, such as "BookingName" and "BookingNote". Only the note is marked
  // optional, as a row cannot do without its name.
  for (const VisitWords& v : visit_words) {
    const std::size_t k = index_of(v.visit);
    t.wording(std::string(v.name) + "Name",
              [k](PregnancyToday& c) -> std::string& { return c.visitName[k]; });
    t.wording(
        std::string(v.name) + "Note",
        [k](PregnancyToday& c) -> std::string& { return c.visitNote[k]; }, {},
        scene::Binding::optional);
  }
  t.handler("ThisWeek", &PregnancyToday::ThisWeek);
  t.handler("OpenAppointments", &PregnancyToday::OpenAppointments);
  t.handler("CloseAppointments", &PregnancyToday::CloseAppointments);
  t.handler("ShowPast", &PregnancyToday::ShowPast);
  t.handler("HidePast", &PregnancyToday::HidePast);
  t.handler("AddToCalendar", &PregnancyToday::AddToCalendar);
  t.handler("DismissNotice", &PregnancyToday::DismissNotice);
  t.handler("ShowNoticeDetails", &PregnancyToday::ShowNoticeDetails);
}
