/*
 * Turns the stored due date and today's date into texts and shown or hidden nodes. start writes
 * the store's notice and renders once; frame renders again when the store's revision or the date
 * differs from the pair that render last recorded. render also sets this_page_, which mark_week
 * uses for the dot and ThisWeek later uses to choose the page to open, so a click follows the last
 * render and not a fresh calculation. describe gives the fields and handlers the names they are
 * known by.
 */
#include "pregnancy/pregnancy_today.hpp"

#include <string>

#include "dating/appointments.hpp"
#include "dating/pregnancy.hpp"
#include "scene/category_screen.hpp"
#include "scene/engine.hpp"
#include "scene/groups.hpp"

namespace {

const scene::Registration<PregnancyToday> registration{"PregnancyToday"};

std::string numbered(const char* name, std::size_t k) { return name + std::to_string(k); }

}  // namespace

void PregnancyToday::start() {
  // The notice is read only here, so a card that the reader dismisses stays hidden through later
  // renders.
  const std::string& notice = engine().store().notice();
  if (!notice.empty()) engine().set_text(NoticeText, notice);
  NoticeCard.set_shown(!notice.empty());
  render();
}

void PregnancyToday::frame() {
  // revision_ starts empty, and an empty optional differs from every number, even revision 0. The
  // first frame therefore renders if start ended early, for example on an unset notice node.
  if (revision_ != engine().store().revision() || rendered_for_ != engine().clock().today()) {
    render();
  }
}

void PregnancyToday::render() {
  const std::optional<scene::Details>& details = engine().store().details();
  const scene::Date today = engine().clock().today();
  // Both values are recorded before any text is written, so a failure further down is not repeated
  // and logged in every frame. The same today is used for the record and the texts, so they agree
  // even if midnight passes during the render.
  revision_ = engine().store().revision();
  rendered_for_ = today;
  if (!details) {
    this_page_.reset();
    SummaryCard.hide();
    NoDetailsCard.show();
    engine().set_text(WeekIndexNote,
                      "Add your due date on the start screen to see your own week marked here.");
    mark_week(std::nullopt);
    engine().set_text(AppointmentsLead,
                      "Add your due date on the start screen to see the dates of your "
                      "appointments.");
    // Rows filled from earlier details would otherwise stay on the appointments screen after the
    // details are removed.
    scene::hide_all(row);
    return;
  }
  const dating::Progress progress = dating::progress(details->due_date, today);
  const int page_week = dating::page_week(progress);
  // Weeks 1 and 2 share page 0, so week 20 is page 18 and week 40 is page 38, the last of the 39.
  // The week must be at least 2 here, as a smaller one would wrap to a huge index in the unsigned
  // type.
  this_page_ = static_cast<std::size_t>(page_week - 2);
  engine().set_text(WeeksText, dating::weeks_line(progress));
  engine().set_text(DaysText, dating::days_line(progress, details->due_date));
  const std::string week_name =
      page_week <= 2 ? "weeks 1 and 2" : "week " + std::to_string(page_week);
  engine().set_text(ThisWeekButton, "Read about " + week_name);
  engine().set_text(WeekIndexNote, "This week: " + week_name + ", marked with a dot below.");
  mark_week(this_page_);
  render_appointments(*details, today);
  NoDetailsCard.hide();
  SummaryCard.show();
}

void PregnancyToday::render_appointments(const scene::Details& details, scene::Date today) {
  const auto dated = dating::dated_appointments(details.due_date, details.first_baby, today);
  // Null when no appointment is still to come, which selects the second text.
  const dating::DatedAppointment* next = dating::next_appointment(dated);
  engine().set_text(NextText, next ? "Next: " + next->appointment.name + ", " + next->when
                                   : "All your routine appointments are past.");
  engine().set_text(
      AppointmentsLead,
      std::string(details.first_baby ? "For a first baby" : "For a second or later baby") +
          ", due on " + dating::in_words(details.due_date) +
          ". Your midwife gives you the exact days; these are the weeks the NHS "
          "offers each one.");
  // Every row is visited, so a shorter list also clears away rows left from a longer one: with 10
  // appointments, rows 0 to 9 are filled and rows 10 to 15 hidden.
  for (std::size_t k = 0; k < row_count; ++k) {
    if (k >= dated.size()) {
      row[k].hide();
      continue;
    }
    const dating::DatedAppointment& d = dated[k];
    std::string when = (d.past ? "Past. " : "") + d.when + ".";
    if (!d.appointment.note.empty()) when += " " + d.appointment.note;
    engine().set_text(rowName[k], d.appointment.name);
    engine().set_text(rowWhen[k], when);
    row[k].show();
  }
}

void PregnancyToday::mark_week(std::optional<std::size_t> page) {
  for (std::size_t k = 0; k < page_count; ++k) {
    // An empty page equals no k, so passing nullopt clears every mark. Each call goes over all the
    // buttons, which also removes the dot from last week's button.
    if (page == k) {
      // The button's own number (page k, from 0, is week k + 2's), with the dot that the note above
      // names.
      const std::string number = k == 0 ? "1–2" : std::to_string(k + 2);
      engine().set_text(weekButton[k], "• " + number);
    } else {
      engine().clear_text(weekButton[k]);
    }
  }
}

void PregnancyToday::ThisWeek() {
  // Empty while there are no details, when there is no week to open.
  if (!this_page_) return;
  GuideHomeMenu.show();
  DietHomeMenu.hide();
  HomeMenu.hide();
  Categories.show();
  scene::radio_show(title, 0);
  // The open level page is looked up at the click, not remembered. It must be hidden before the
  // week pages are set: if it is this week's own page, hiding it afterwards would close what was
  // just opened.
  scene::hide_if_live(engine().find_shown_with_tag(scene::level_page_tag));
  scene::radio_show(panel, 0);
  scene::radio_show(week, *this_page_);
}

void PregnancyToday::OpenAppointments() { AppointmentsPage.show(); }

void PregnancyToday::CloseAppointments() { AppointmentsPage.hide(); }

void PregnancyToday::describe(scene::ClassTable<PregnancyToday>& t) {
  t.field("NoDetailsCard", &PregnancyToday::NoDetailsCard);
  t.field("SummaryCard", &PregnancyToday::SummaryCard);
  t.field("WeeksText", &PregnancyToday::WeeksText);
  t.field("DaysText", &PregnancyToday::DaysText);
  t.field("NextText", &PregnancyToday::NextText);
  t.field("ThisWeekButton", &PregnancyToday::ThisWeekButton);
  t.field("NoticeCard", &PregnancyToday::NoticeCard);
  t.field("NoticeText", &PregnancyToday::NoticeText);
  t.field("WeekIndexNote", &PregnancyToday::WeekIndexNote);
  t.field("AppointmentsPage", &PregnancyToday::AppointmentsPage);
  t.field("AppointmentsLead", &PregnancyToday::AppointmentsLead);
  t.field("GuideHomeMenu", &PregnancyToday::GuideHomeMenu);
  t.field("DietHomeMenu", &PregnancyToday::DietHomeMenu);
  t.field("HomeMenu", &PregnancyToday::HomeMenu);
  t.field("Categories", &PregnancyToday::Categories);
  // The names count from 1 and the arrays from 0, so "week5" is week[4], the page for week 6. Each
  // lambda captures k by value because it may be called after the loop has ended.
  for (std::size_t k = 0; k < page_count; ++k) {
    t.field(numbered("weekButton", k + 1),
            [k](PregnancyToday& c) -> scene::NodeRef& { return c.weekButton[k]; });
    t.field(numbered("week", k + 1),
            [k](PregnancyToday& c) -> scene::NodeRef& { return c.week[k]; });
  }
  for (std::size_t k = 0; k < row_count; ++k) {
    t.field(numbered("row", k + 1), [k](PregnancyToday& c) -> scene::NodeRef& { return c.row[k]; });
    t.field(numbered("rowName", k + 1),
            [k](PregnancyToday& c) -> scene::NodeRef& { return c.rowName[k]; });
    t.field(numbered("rowWhen", k + 1),
            [k](PregnancyToday& c) -> scene::NodeRef& { return c.rowWhen[k]; });
  }
  for (std::size_t k = 0; k < topic_count; ++k) {
    t.field(numbered("title", k + 1),
            [k](PregnancyToday& c) -> scene::NodeRef& { return c.title[k]; });
    t.field(numbered("panel", k + 1),
            [k](PregnancyToday& c) -> scene::NodeRef& { return c.panel[k]; });
  }
  t.handler("ThisWeek", &PregnancyToday::ThisWeek);
  t.handler("OpenAppointments", &PregnancyToday::OpenAppointments);
  t.handler("CloseAppointments", &PregnancyToday::CloseAppointments);
  t.handler("DismissNotice", &PregnancyToday::DismissNotice);
}
