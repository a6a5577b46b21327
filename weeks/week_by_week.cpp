/*
 * Registers the three selector classes under the names that scenes bind; each describe() only
 * forwards to the shared describe_selector(), so all three bind the same fields and handlers.
 */
#include "weeks/week_by_week.hpp"

namespace {

const scene::Registration<WeekByWeek> week_by_week{"WeekByWeek"};
const scene::Registration<WeekByWeekdiet> week_by_week_diet{"WeekByWeekdiet"};
const scene::Registration<WeekByWeekold> week_by_week_old{"WeekByWeekold"};

}  // namespace

void WeekByWeek::describe(scene::ClassTable<WeekByWeek>& t) { describe_selector(t); }

void WeekByWeekdiet::describe(scene::ClassTable<WeekByWeekdiet>& t) { describe_selector(t); }

void WeekByWeekold::describe(scene::ClassTable<WeekByWeekold>& t) { describe_selector(t); }
