#include "dating/appointments.hpp"

#include <algorithm>
#include <limits>

#include "dating/pregnancy.hpp"

namespace dating {
namespace {

// The order of the list: from the first day; the booking, which has none, first; what can be
// had at any stage last.
int first_day(const Appointment& a) {
  if (a.from) return a.from->in_days();
  return a.to ? 0 : std::numeric_limits<int>::max();
}

}  // namespace

std::vector<Appointment> routine_appointments(bool first_baby) {
  std::vector<Appointment> list;
  for (const CheckUp& c : check_ups) {
    if (first_baby || !c.first_baby_only) {
      list.push_back({Visit::check_up, c.week, WeekDay{c.week, 0}, WeekDay{c.week, 6}});
    }
  }
  const std::vector<Appointment> others = {
      {Visit::booking, 0, std::nullopt, WeekDay{10, 0}, Standing::not_booked},
      {Visit::dating_scan, 0, WeekDay{10, 0}, WeekDay{13, 6}},
      {Visit::combined_test, 0, WeekDay{11, 2}, WeekDay{14, 1}},
      // Best by 32 weeks, and given up to labour.
      {Visit::whooping_cough, 0, WeekDay{16, 0}, WeekDay{32, 0}, Standing::still_offered},
      {Visit::anomaly_scan, 0, WeekDay{18, 0}, WeekDay{20, 6}},
      {Visit::rsv_vaccine, 0, WeekDay{28, 0}, std::nullopt},
      {Visit::flu_vaccine, 0, std::nullopt, std::nullopt},
  };
  list.insert(list.end(), others.begin(), others.end());
  // Stable: a check-up comes before what starts on its first day.
  std::stable_sort(list.begin(), list.end(), [](const Appointment& a, const Appointment& b) {
    return first_day(a) < first_day(b);
  });
  return list;
}

std::vector<DatedAppointment> dated_appointments(Date due, bool first_baby, Date today) {
  const Date period = add_days(due, -pregnancy_days);
  // Once the guide has stopped counting the weeks, the baby has surely come: nothing is still
  // to be had.
  const bool over = stage(progress(due, today)) == Stage::stopped;
  std::vector<DatedAppointment> dated;
  for (Appointment& a : routine_appointments(first_baby)) {
    DatedAppointment d;
    if (a.from) d.first = add_days(period, a.from->in_days());
    if (a.to) {
      d.last = add_days(period, a.to->in_days());
      if (days_between(today, *d.last) < 0) d.standing = over ? Standing::past : a.once_over;
    }
    // One with only a last day is under way from the pregnancy's first day; one with neither
    // has no days of its own.
    if (d.first || d.last) d.started = days_between(d.first.value_or(period), today) >= 0;
    d.appointment = a;
    dated.push_back(d);
  }
  return dated;
}

const DatedAppointment* next_appointment(const std::vector<DatedAppointment>& dated) {
  const DatedAppointment* next = nullptr;
  for (const DatedAppointment& d : dated) {
    if (d.standing != Standing::open || !d.last) continue;
    if (!next || days_between(*d.last, *next->last) > 0) next = &d;
  }
  return next;
}

}  // namespace dating
