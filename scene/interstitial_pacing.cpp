/*
 * Tests the rules for holding an ad in a fixed order, so the first that applies is the reason
 * given, and turns that reason into a printable word.
 */
#include "scene/interstitial_pacing.hpp"

namespace scene {

std::string_view ad_held_word(AdHeld reason) {
  switch (reason) {
    case AdHeld::quiet:
      return "quiet";
    case AdHeld::call:
      return "call";
    case AdHeld::help:
      return "help";
    case AdHeld::search:
      return "search";
    case AdHeld::grace:
      return "grace";
    case AdHeld::interval:
      return "interval";
  }
  return "";
}

std::optional<AdHeld> InterstitialPacing::request_show(std::int64_t now) {
  std::optional<AdHeld> held;
  if (quiet_ || quiet_seen_) {
    held = AdHeld::quiet;
  } else if (called_) {
    held = AdHeld::call;
  } else if (saw_help_) {
    held = AdHeld::help;
  } else if (searched_) {
    held = AdHeld::search;
  } else if (now - started_at_ < times_.first_show_after_ms) {
    held = AdHeld::grace;
  } else if (last_shown_at_ && now - *last_shown_at_ < times_.show_interval_ms) {
    // With the default interval, a show at 200'000 ms holds requests until 380'000; held requests
    // do not extend it.
    held = AdHeld::interval;
  }
  // Leaves quiet_ alone, so a quiet page still on screen holds the next request too.
  forget_doings();
  if (!held) last_shown_at_ = now;
  return held;
}

}  // namespace scene
