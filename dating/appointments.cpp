/*
 * Lists the routine appointments as ranges of pregnancy weeks and turns them into calendar days.
 * dated_appointments() counts back from the due date to the start of the pregnancy, adds the ends
 * of each range to that day and compares the last one with today. next_appointment() then chooses
 * from that result. An end that a range lacks leaves its date empty and changes the wording.
 */
#include "dating/appointments.hpp"

#include "dating/pregnancy.hpp"

namespace dating {
namespace {

std::string weeks_text(WeekDay w) { return std::to_string(w.weeks) + "+" + std::to_string(w.days); }

// Covers the whole week: 16 gives 16+0 to 16+6.
Appointment check_up(int week, bool carbon_monoxide = false) {
  return {"Antenatal appointment at " + std::to_string(week) + " weeks", WeekDay{week, 0},
          WeekDay{week, 6}, carbon_monoxide ? "With a carbon monoxide breath test." : ""};
}

}  // namespace

std::vector<Appointment> routine_appointments(bool first_baby) {
  std::vector<Appointment> list = {
      {"Booking appointment with your midwife", std::nullopt, WeekDay{10, 0},
       "Blood tests for HIV, hepatitis B, syphilis, sickle cell and thalassaemia, your blood "
       "group and anaemia, and a carbon monoxide breath test."},
      {"Dating scan", WeekDay{10, 0}, WeekDay{13, 6}, ""},
      {"Combined screening test", WeekDay{11, 2}, WeekDay{14, 1},
       "For Down's, Edwards' and Patau's syndromes, with the dating scan."},
      check_up(16),
      {"Whooping cough vaccine", WeekDay{16, 0}, WeekDay{32, 0},
       "Best by 32 weeks; it can still be given later, up to labour."},
      {"Anomaly scan", WeekDay{18, 0}, WeekDay{20, 6}, "It looks for 11 conditions."},
  };
  // A first baby adds check-ups at 25, 31 and 40 weeks, each pushed at its place in the order.
  if (first_baby) list.push_back(check_up(25));
  list.push_back(check_up(28));
  list.push_back({"RSV vaccine", WeekDay{28, 0}, std::nullopt,
                  "It helps protect your baby from RSV in their first months."});
  if (first_baby) list.push_back(check_up(31));
  list.push_back(check_up(34));
  list.push_back(check_up(36, true));
  list.push_back(check_up(38));
  if (first_baby) list.push_back(check_up(40));
  list.push_back({"Antenatal appointment at 41 weeks", WeekDay{41, 0}, WeekDay{41, 6},
                  "If your baby has not come: a membrane sweep, and an induction offered."});
  list.push_back({"Flu vaccine", std::nullopt, std::nullopt, "Offered in the flu season."});
  return list;
}

std::vector<DatedAppointment> dated_appointments(Date due, bool first_baby, Date today) {
  // Day 0+0, from which the weeks count: 18+0 falls 126 days after it and 20+6 falls 146 days
  // after.
  const Date period = add_days(due, -pregnancy_days);
  std::vector<DatedAppointment> dated;
  for (Appointment& a : routine_appointments(first_baby)) {
    DatedAppointment d;
    if (a.to) {
      d.last = add_days(period, a.to->in_days());
      // The last day itself is not yet past.
      d.past = days_between(today, *d.last) < 0;
    }
    if (a.from && a.to) {
      d.first = add_days(period, a.from->in_days());
      d.when = weeks_text(*a.from) + " to " + weeks_text(*a.to) +
               " weeks: " + range_in_words(*d.first, *d.last);
    } else if (a.to) {
      d.when = "By " + weeks_text(*a.to) + " weeks: by " + in_words(*d.last);
    } else if (a.from) {
      d.first = add_days(period, a.from->in_days());
      d.when = "From " + weeks_text(*a.from) + " weeks: from " + in_words(*d.first);
    } else {
      d.when = "At any stage of pregnancy";
    }
    // Moved only now, because the wording above still reads the range from `a`.
    d.appointment = std::move(a);
    dated.push_back(std::move(d));
  }
  return dated;
}

// The result points into `dated`, so it holds only while that vector lives and is not changed.
const DatedAppointment* next_appointment(const std::vector<DatedAppointment>& dated) {
  const DatedAppointment* next = nullptr;
  for (const DatedAppointment& d : dated) {
    if (d.past || !d.last) continue;
    // At 12+0 the dating scan, which ends at 13+6, comes before the combined test, which ends at
    // 14+1. When two end on the same day, the earlier in the list stays.
    if (!next || days_between(*d.last, *next->last) > 0) next = &d;
  }
  return next;
}

}  // namespace dating
