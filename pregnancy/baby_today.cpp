/*
 * Writes the baby's age, the next check and the list of checks into the scene's nodes. `render`
 * does all of that from the store's details and the clock's date, and `frame` calls it again only
 * when the store's revision or the date differs from the last ones rendered. Folding the past
 * checks goes through `render` too, so texts and visibility come from one place. The calendar
 * export computes its dates afresh rather than reading them from the rows. `describe` binds nodes,
 * wordings and handlers to the names a scene uses.
 */
#include "pregnancy/baby_today.hpp"

#include "pregnancy/add_to_calendar.hpp"
#include "pregnancy/calendar_uid.hpp"
#include "scene/engine.hpp"
#include "scene/wording.hpp"
#include "steps/groups.hpp"

namespace {

const scene::Registration<BabyToday> registration{"BabyToday"};

// The age is told in days in the first week, in weeks and days while the checks and the first
// vaccines are counted in weeks, then in months, and from 2 in years and months.
constexpr int weeks_told_until_days = 13 * 7;
constexpr int months_told_until = 24;

// Callers pass `k + 1`, so the scene counts from 1: `row[0]` is bound as "row1".
std::string numbered(const char* name, std::size_t k) { return name + std::to_string(k); }

// The bindings of the checks' words, which are `NAME` followed by "Name", "When" and "Note".
constexpr const char* check_words[dating::baby_visit_count] = {
    "NewbornExam",    "HeelPrick",        "HearingTest",       "BabyCheck",
    "PostnatalCheck", "Vaccines8Weeks",   "Vaccines12Weeks",   "Vaccines16Weeks",
    "Vaccines1Year",  "Vaccines18Months", "PreschoolVaccines",
};

// The enumerator's value is the index into `checkName`, `checkWhen` and `checkNote`. `describe`
// binds those in the order of `check_words`, so that list must keep the order of the enum, or a
// check would get another's words.
std::size_t index_of(dating::BabyVisit visit) { return static_cast<std::size_t>(visit); }

// Only 1 takes the singular; 0 reads as many.
std::string counted(int n, const std::string& one, const std::string& many) {
  return scene::filled(n == 1 ? one : many, {{"n", std::to_string(n)}});
}

}  // namespace

void BabyToday::start() { render(); }

// The date is compared as well as the revision, so a guide left open past midnight moves on to the
// new day.
void BabyToday::frame() {
  if (revision_ != engine().store().revision() || rendered_for_ != engine().clock().today()) {
    render();
  }
}

// The fields are captured by value now and put back when the returned function runs. It restores
// only this bookkeeping and does not render.
std::optional<scene::Controller::GiveBack> BabyToday::rehearsal_give_back() {
  return [this, revision = revision_, date = rendered_for_, past = past_shown_] {
    revision_ = revision;
    rendered_for_ = date;
    past_shown_ = past;
  };
}

void BabyToday::render() {
  const std::optional<scene::Details>& details = engine().store().details();
  const scene::Date today = engine().clock().today();
  // Recorded before the early return below; otherwise `frame` would render again on every frame
  // while there is no baby to tell of.
  revision_ = engine().store().revision();
  rendered_for_ = today;
  // Beyond this test the birth date is dereferenced, so `born` has to be false when there is none.
  if (!details || !dating::born(details->birth_date, today)) {
    BabyCard.hide();
    steps::hide_all(row);
    ShowPastButton.hide();
    HidePastButton.hide();
    CalendarButton.hide();
    CalendarText.hide();
    return;
  }
  const scene::Date birth = *details->birth_date;
  engine().set_text(AgeText, age_line(dating::baby_age(birth, today)));
  const std::string born = scene::filled(BornLine, {{"date", dating::in_words(birth)}});
  engine().set_text(BornText, born);
  const auto dated = dating::dated_baby_checks(birth, today);
  const dating::DatedBabyCheck* next = dating::next_baby_check(dated);
  if (next) {
    engine().set_text(NextText,
                      scene::filled(next->started ? NowLine : NextLine,
                                    {{"check", name_of(*next)}, {"when", when_of(*next)}}));
  }
  NextText.set_shown(next != nullptr);
  engine().set_text(ChecksLead, scene::filled(ChecksLeadLine, {{"date", dating::in_words(birth)}}));
  bool any_past = false;
  for (std::size_t k = 0; k < row_count; ++k) {
    // The scene has a fixed number of rows; those beyond the dated checks are hidden.
    if (k >= dated.size()) {
      row[k].hide();
      continue;
    }
    engine().set_text(rowName[k], name_of(dated[k]));
    engine().set_text(rowWhen[k], row_text(dated[k]));
    // Folded rows have their texts written too; only their visibility depends on the fold.
    row[k].set_shown(!dated[k].past || past_shown_);
    any_past = any_past || dated[k].past;
  }
  // At most one of the two buttons shows, and neither does when no check is past.
  ShowPastButton.set_shown(any_past && !past_shown_);
  HidePastButton.set_shown(any_past && past_shown_);
  CalendarButton.set_shown(engine().calendar() != nullptr);
  BabyCard.show();
}

// The limits are exclusive: 90 days is still told in weeks and 91 in months, 23 months in months
// and 24 in years. The tests run from youngest to oldest, each relying on the ones before it
// having failed.
std::string BabyToday::age_line(const dating::BabyAge& age) const {
  if (age.days == 0) return BornTodayLine;
  if (age.days < 7) return scene::filled(AgeDaysLine, {{"days", counts.of_days(age.days)}});
  if (age.days < weeks_told_until_days) {
    return scene::filled(AgeWeeksLine, {{"weeks", counts.of_weeks(age.weeks)},
                                        {"days", counts.of_days(age.days_of_week)}});
  }
  if (age.months < months_told_until) {
    return scene::filled(AgeMonthsLine, {{"months", counted(age.months, Month, Months)}});
  }
  const std::string years = counted(age.years, Year, Years);
  if (age.months_of_year == 0) return scene::filled(AgeYearsLine, {{"years", years}});
  return scene::filled(AgeYearsMonthsLine,
                       {{"years", years}, {"months", counted(age.months_of_year, Month, Months)}});
}

const std::string& BabyToday::name_of(const dating::DatedBabyCheck& d) const {
  return checkName[index_of(d.check.visit)];
}

// Both words are filled, and the check's own wording decides which it uses. For a check with a
// single day the two are the same date.
std::string BabyToday::when_of(const dating::DatedBabyCheck& d) const {
  const std::string dates =
      d.last ? dating::range_in_words(d.first, *d.last) : dating::in_words(d.first);
  return scene::filled(checkWhen[index_of(d.check.visit)],
                       {{"date", dating::in_words(d.first)}, {"dates", dates}});
}

// "Past. Within 72 hours of the birth: 3 to 6 January 2027. NOTE"
std::string BabyToday::row_text(const dating::DatedBabyCheck& d) const {
  std::string text;
  // Past is tested before started, so a check that is both gets only the past mark.
  if (d.past) {
    text = PastMark + " ";
  } else if (d.started) {
    text = NowMark + " ";
  }
  text += when_of(d) + ".";
  const std::string& note = checkNote[index_of(d.check.visit)];
  if (!note.empty()) text += " " + note;
  return text;
}

void BabyToday::NewbornPages() { engine().reach_and_tap(NewbornTopic); }

void BabyToday::ChildHealthPages() { engine().reach_and_tap(ChildHealthTopic); }

void BabyToday::CloseChecks() {
  ChecksPage.hide();
  show_past(false);
}

// Renders directly, because `frame` does not look at `past_shown_` and would miss the change.
void BabyToday::show_past(bool shown) {
  past_shown_ = shown;
  render();
}

std::vector<scene::CalendarEvent> BabyToday::calendar_events(scene::Date birth,
                                                             scene::Date today) const {
  std::vector<scene::CalendarEvent> events;
  for (const dating::DatedBabyCheck& d : dating::dated_baby_checks(birth, today)) {
    // Only what is still to come: a check whose days have gone is no date for a calendar.
    const scene::Date last = d.last.value_or(d.first);
    // The last day counts, not the first: a check whose window ends today gives 0 and is still
    // exported, and one that ended yesterday is left out.
    if (d.past || dating::days_between(today, last) < 0) continue;
    std::string description = when_of(d) + ".";
    if (const std::string& note = checkNote[index_of(d.check.visit)]; !note.empty()) {
      description += " " + note;
    }
    events.push_back({calendar_uid(name_of(d)), name_of(d), description, d.first, last});
  }
  return events;
}

void BabyToday::AddToCalendar() {
  scene::Calendar* calendar = engine().calendar();
  const std::optional<scene::Details>& details = engine().store().details();
  // Leaves without a message, so `CalendarText` keeps what it had.
  if (!calendar || !details || !details->birth_date) return;
  const std::vector<scene::CalendarEvent> events =
      calendar_events(*details->birth_date, engine().clock().today());
  // `CalendarWords` holds references, which is fine here since they name members that outlive the
  // call.
  engine().set_text(CalendarText, add_to_calendar(*calendar, events, engine().clock().now(),
                                                  {.written = CalendarWritten,
                                                   .downloaded = CalendarDownloaded,
                                                   .not_written = CalendarNotWritten,
                                                   .nothing = CalendarNothing}));
  CalendarText.show();
}

void BabyToday::describe(scene::ClassTable<BabyToday>& t) {
  t.field("BabyCard", &BabyToday::BabyCard);
  t.field("AgeText", &BabyToday::AgeText);
  t.field("BornText", &BabyToday::BornText);
  t.field("NextText", &BabyToday::NextText);
  t.field("NewbornTopic", &BabyToday::NewbornTopic);
  t.field("ChildHealthTopic", &BabyToday::ChildHealthTopic);
  t.field("ChecksPage", &BabyToday::ChecksPage);
  t.field("ChecksLead", &BabyToday::ChecksLead);
  t.field("ShowPastButton", &BabyToday::ShowPastButton);
  t.field("HidePastButton", &BabyToday::HidePastButton);
  t.field("CalendarButton", &BabyToday::CalendarButton);
  t.field("CalendarText", &BabyToday::CalendarText);
  for (std::size_t k = 0; k < row_count; ++k) {
    // `k` is captured by value, so that each accessor keeps its own row after the loop has ended.
    t.field(numbered("row", k + 1), [k](BabyToday& c) -> scene::NodeRef& { return c.row[k]; });
    t.field(numbered("rowName", k + 1),
            [k](BabyToday& c) -> scene::NodeRef& { return c.rowName[k]; });
    t.field(numbered("rowWhen", k + 1),
            [k](BabyToday& c) -> scene::NodeRef& { return c.rowWhen[k]; });
  }
  CountWords::describe(t, &BabyToday::counts);
  t.wording("Month", &BabyToday::Month, {"n"});
  t.wording("Months", &BabyToday::Months, {"n"});
  t.wording("Year", &BabyToday::Year, {"n"});
  t.wording("Years", &BabyToday::Years, {"n"});
  t.wording("BornTodayLine", &BabyToday::BornTodayLine);
  t.wording("AgeDaysLine", &BabyToday::AgeDaysLine, {"days"});
  t.wording("AgeWeeksLine", &BabyToday::AgeWeeksLine, {"weeks", "days"});
  t.wording("AgeMonthsLine", &BabyToday::AgeMonthsLine, {"months"});
  t.wording("AgeYearsLine", &BabyToday::AgeYearsLine, {"years"});
  t.wording("AgeYearsMonthsLine", &BabyToday::AgeYearsMonthsLine, {"years", "months"});
  t.wording("BornLine", &BabyToday::BornLine, {"date"});
  t.wording("NextLine", &BabyToday::NextLine, {"check", "when"});
  t.wording("NowLine", &BabyToday::NowLine, {"check", "when"});
  t.wording("ChecksLeadLine", &BabyToday::ChecksLeadLine, {"date"});
  t.wording("PastMark", &BabyToday::PastMark);
  t.wording("NowMark", &BabyToday::NowMark);
  for (std::size_t k = 0; k < row_count; ++k) {
    // "HeelPrick" gives the bindings "HeelPrickName", "HeelPrickWhen" and "HeelPrickNote".
    const std::string name = check_words[k];
    t.wording(name + "Name", [k](BabyToday& c) -> std::string& { return c.checkName[k]; });
    // These placeholders must match the ones `when_of` fills.
    t.wording(name + "When", [k](BabyToday& c) -> std::string& { return c.checkWhen[k]; },
              {"date", "dates"});
    // The only optional wording here; an empty note is skipped by `row_text` and
    // `calendar_events`.
    t.wording(
        name + "Note", [k](BabyToday& c) -> std::string& { return c.checkNote[k]; }, {},
        scene::Binding::optional);
  }
  t.wording("CalendarWritten", &BabyToday::CalendarWritten, {"path"});
  t.wording("CalendarDownloaded", &BabyToday::CalendarDownloaded, {"file"});
  t.wording("CalendarNotWritten", &BabyToday::CalendarNotWritten, {"problem"});
  t.wording("CalendarNothing", &BabyToday::CalendarNothing);
  t.handler("NewbornPages", &BabyToday::NewbornPages);
  t.handler("ChildHealthPages", &BabyToday::ChildHealthPages);
  t.handler("OpenChecks", &BabyToday::OpenChecks);
  t.handler("CloseChecks", &BabyToday::CloseChecks);
  t.handler("ShowPast", &BabyToday::ShowPast);
  t.handler("HidePast", &BabyToday::HidePast);
  t.handler("AddToCalendar", &BabyToday::AddToCalendar);
}
