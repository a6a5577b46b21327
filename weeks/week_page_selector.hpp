// What the week page selectors share: 39 week pages, of which a week button shows one and hides
// the rest, and a back button that closes them all and asks the ad manager for an interstitial.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "scene/controller.hpp"
#include "scene/engine.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"
#include "steps/ad_manager.hpp"
#include "steps/groups.hpp"

namespace weeks {

inline constexpr std::size_t page_count = 39;
// Weeks 40 and 41 have buttons but no page: theirs only close the pages.
inline constexpr std::size_t week_button_count = 41;

// Whether the back button writes "Showing" after its interstitial request.
enum class BackLine { none, showing };

template <BackLine back_line>
class WeekPageSelector : public scene::Controller {
 public:
  // week[k - 1] is the page of week k.
  std::array<scene::NodeRef, page_count> week;

  std::optional<GiveBack> rehearsal_give_back() override { return keeps_nothing(); }

  void BackButton() {
    steps::hide_all(week);
    steps::AdManager::Instance.get()->ShowInstantiate();
    if constexpr (back_line == BackLine::showing) engine().log_info("Showing");
  }

 protected:
  // The bindings every selector class shares: week1 … week39, Week1Button … Week41Button,
  // BackButton, and the ad manager's registration it reads.
  template <class Selector>
  static void describe_selector(scene::ClassTable<Selector>& t) {
    for (std::size_t k = 1; k <= page_count; ++k) {
      t.field("week" + std::to_string(k),
              [k](Selector& s) -> scene::NodeRef& { return s.week[k - 1]; });
    }
    for (std::size_t n = 1; n <= week_button_count; ++n) {
      t.handler("Week" + std::to_string(n) + "Button", [n](Selector& s) { s.WeekButton(n); });
    }
    t.handler("BackButton", [](Selector& s) { s.BackButton(); });
    t.reads(steps::AdManager::Instance);
  }

 private:
  // Week n, counted from 1: page n alone shown; past the last page, none.
  void WeekButton(std::size_t n) { steps::radio_show(week, n - 1); }
};

}  // namespace weeks
