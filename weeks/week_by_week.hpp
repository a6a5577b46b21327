// The three week page selector classes that the scenes bind by name. They share their fields and
// handlers; only WeekByWeek writes "Showing" after the back button's interstitial request.
#pragma once

#include "scene/registry.hpp"
#include "weeks/week_page_selector.hpp"

class WeekByWeek : public weeks::WeekPageSelector<weeks::BackLine::showing> {
 public:
  static void describe(scene::ClassTable<WeekByWeek>& t);
};

class WeekByWeekdiet : public weeks::WeekPageSelector<weeks::BackLine::none> {
 public:
  static void describe(scene::ClassTable<WeekByWeekdiet>& t);
};

class WeekByWeekold : public weeks::WeekPageSelector<weeks::BackLine::none> {
 public:
  static void describe(scene::ClassTable<WeekByWeekold>& t);
};
