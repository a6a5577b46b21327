// The routine antenatal appointments, scans, tests and vaccines offered in the UK (NHS, NICE),
// for a first baby or a later one, each with its dates worked out from the due date.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dating/calendar.hpp"

namespace dating {

// A point of pregnancy as weeks+days since the first day of the last period.
struct WeekDay {
  int weeks = 0, days = 0;
  int in_days() const { return weeks * 7 + days; }
};

struct Appointment {
  std::string name;
  // When: between `from` and `to`, both included; `to` alone is "by", `from` alone "from";
  // neither is "at any stage".
  std::optional<WeekDay> from;
  std::optional<WeekDay> to;
  std::string note;
};

// The list in the order of its first day.
std::vector<Appointment> routine_appointments(bool first_baby);

struct DatedAppointment {
  Appointment appointment;
  // Its first and last days, where it has them; one without a last day is never past.
  std::optional<Date> first, last;
  // "18+0 to 20+6 weeks: 3 to 23 March 2027", "By 10+0 weeks: by 20 July 2026", "From 28+0
  // weeks: from 10 September 2026", "At any stage of pregnancy".
  std::string when;
  bool past = false;
};

std::vector<DatedAppointment> dated_appointments(Date due, bool first_baby, Date today);
// The one to look out for next: of those not yet past, the one that ends first (an appointment
// without a last day is never next). Nothing once all are past.
const DatedAppointment* next_appointment(const std::vector<DatedAppointment>& dated);

}  // namespace dating
