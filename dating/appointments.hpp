// The routine antenatal appointments, scans, tests and vaccines offered in the UK (NHS, NICE),
// for a first baby or a later one, each with its dates worked out from the due date. What each is
// called and what a reader is told of it are the scene's words; this is when.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "dating/calendar.hpp"

namespace dating {

// A point of pregnancy as weeks+days since the first day of the last period.
struct WeekDay {
  int weeks = 0, days = 0;
  int in_days() const { return weeks * 7 + days; }
};

enum class Visit {
  booking,
  dating_scan,
  combined_test,
  check_up,
  whooping_cough,
  anomaly_scan,
  rsv_vaccine,
  flu_vaccine,
};

// The routine antenatal check-ups, each a week long from its week; some only for a first baby.
struct CheckUp {
  int week;
  bool first_baby_only;
};
inline constexpr std::array<CheckUp, 9> check_ups = {{
    {16, false},
    {25, true},
    {28, false},
    {31, true},
    {34, false},
    {36, false},
    {38, false},
    {40, true},
    {41, false},
}};

// Where an appointment stands on a day.
enum class Standing {
  // Its last day has not gone by (or it has none).
  open,
  past,
  // Its last day was the best time for it, but it can still be had: the whooping cough vaccine
  // until labour.
  still_offered,
  // It should have happened by its last day: the booking appointment, without which there is no
  // antenatal care.
  not_booked,
};

struct Appointment {
  Visit visit;
  // The week of a check-up.
  int week = 0;
  // When: between `from` and `to`, both included; `to` alone is "by", `from` alone "from";
  // neither is "at any stage".
  std::optional<WeekDay> from;
  std::optional<WeekDay> to;
  // What it is once its last day has gone.
  Standing once_over = Standing::past;
};

// The list in the order of its first day.
std::vector<Appointment> routine_appointments(bool first_baby);

struct DatedAppointment {
  Appointment appointment;
  // Its first and last days, where it has them.
  std::optional<Date> first, last;
  Standing standing = Standing::open;
  // Its first day has come (for one with only a last day, the pregnancy's), whatever it stands
  // as now.
  bool started = false;
};

std::vector<DatedAppointment> dated_appointments(Date due, bool first_baby, Date today);
// The one to look out for next: of those still open, the one that ends first (an appointment
// without a last day is never next). Nothing once none is open.
const DatedAppointment* next_appointment(const std::vector<DatedAppointment>& dated);

}  // namespace dating
