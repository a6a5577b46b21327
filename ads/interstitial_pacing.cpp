/*
 * Decides whether an interstitial may show at `now`, returning the first reason that holds it
 * back, or nullopt when it may.
 */
#include "ads/interstitial_pacing.hpp"

namespace ads {

std::string_view held_word(Held reason) {
  switch (reason) {
    case Held::call:
      return "call";
    case Held::help:
      return "help";
    case Held::search:
      return "search";
    case Held::grace:
      return "grace";
    case Held::interval:
      return "interval";
  }
  return "";
}

std::optional<Held> InterstitialPacing::request_show(std::int64_t now) {
  std::optional<Held> held;
  if (called_) {
    held = Held::call;
  } else if (saw_help_) {
    held = Held::help;
  } else if (searched_) {
    held = Held::search;
  } else if (now - started_at_ < times_.first_show_after_ms) {
    held = Held::grace;
  } else if (last_shown_at_ && now - *last_shown_at_ < times_.show_interval_ms) {
    held = Held::interval;
  }
  forget_doings();
  // Only a granted request restarts the interval: with 60000 ms and a grant at 100000, 159999 is
  // held and 160000 passes.
  if (!held) last_shown_at_ = now;
  return held;
}

}  // namespace ads
