// What the guide says about the reader's own pregnancy, from the details in the engine's store
// and today's date: on the start screen the weeks and days, the days to go and the next
// appointment, with a button to this week's page; the week index's mark on this week; and the
// list of appointments with their dates, past ones marked. Without details the start screen
// offers to add them. Everything is written again whenever the details or the date change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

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
  void mark_week(std::optional<std::size_t> page);

  // Page index (from 0) of this week's page, while there are details.
  std::optional<std::size_t> this_page_;
  // What the texts were last written from.
  std::optional<std::uint64_t> revision_;
  scene::Date rendered_for_{};
};
