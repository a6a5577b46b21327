// When a full-screen ad may follow a return to a menu. The ad manager asks for one on every
// return and learns nothing back; the front ends' ad bridges (the window's, the browser's, the
// headless player's, and a phone's) hold a show here when it would come at a bad moment: in the
// first minutes of use, too soon after the last one, or right after the reader had where to get
// help in front of them, searched, or tapped to call for it; and never with a page that must carry
// no ad (those for a pregnancy that has ended), nor at the return after it. A held ad stays loaded
// for a later, calmer return. Standard library only; docs/ads.md gives the rules and why.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace scene {

// Why a show was held, in the order the rules are asked.
enum class AdHeld {
  quiet,     // a page that carries no ad is on screen, or was since the last return
  call,      // the reader tapped a call button since the last return
  help,      // help was on screen since the last return: a help box or a number to call
  search,    // the reader was on the search screen since the last return
  grace,     // the first minutes of use are not over
  interval,  // one was shown too recently
};

// The word that the front ends print for a held show (`ads: held WORD`).
std::string_view ad_held_word(AdHeld reason);

// Milliseconds of the front end's monotonic clock.
struct PacingTimes {
  // From the start of use to the first show.
  std::int64_t first_show_after_ms = 2 * 60'000;
  // Between one show and the next.
  std::int64_t show_interval_ms = 3 * 60'000;
};

class InterstitialPacing {
 public:
  InterstitialPacing(PacingTimes times, std::int64_t started_at)
      : times_(times), started_at_(started_at) {}

  // What the front end saw the reader do; each holds the next show, once.
  void saw_help() { saw_help_ = true; }
  void searched() { searched_ = true; }
  void called() { called_ = true; }
  // A page that carries no ad shows, or has gone; one that showed holds the next show too.
  void set_quiet(bool quiet) {
    quiet_ = quiet;
    quiet_seen_ = quiet_seen_ || quiet;
  }
  bool quiet() const { return quiet_; }

  // The ad manager asks to show a loaded interstitial at `now`: why it is held, or nothing when
  // it may show, and then it counts as shown. Either way, what the reader did before this return
  // is weighed once and forgotten.
  std::optional<AdHeld> request_show(std::int64_t now);
  // A return that asked for no show, as none was ready: what the reader did before it is
  // forgotten all the same, so that it cannot hold a later return.
  void return_without_show() { forget_doings(); }

 private:
  void forget_doings() { saw_help_ = searched_ = called_ = quiet_seen_ = false; }

  PacingTimes times_;
  std::int64_t started_at_;
  std::optional<std::int64_t> last_shown_at_;
  bool saw_help_ = false;
  bool searched_ = false;
  bool called_ = false;
  bool quiet_ = false;
  bool quiet_seen_ = false;
};

}  // namespace scene
