// The words of a count of weeks or days as the scene gives them ("{n} week", "{n} weeks"), for
// the controllers that say how far a pregnancy has come.
#pragma once

#include <string>

#include "scene/registry.hpp"

struct CountWords {
  std::string week, weeks, day, days;

  // "1 week", "18 weeks".
  std::string of_weeks(int n) const;
  std::string of_days(int n) const;

  // Binds the four as the wordings `Week`, `Weeks`, `Day` and `Days` of T, which holds them at
  // `member`.
  template <class T>
  static void describe(scene::ClassTable<T>& t, CountWords T::*member) {
    t.wording("Week", [member](T& c) -> std::string& { return (c.*member).week; }, {"n"});
    t.wording("Weeks", [member](T& c) -> std::string& { return (c.*member).weeks; }, {"n"});
    t.wording("Day", [member](T& c) -> std::string& { return (c.*member).day; }, {"n"});
    t.wording("Days", [member](T& c) -> std::string& { return (c.*member).days; }, {"n"});
  }
};
