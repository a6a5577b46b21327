/*
 * Turns a contract into the log lines, node changes and slot values that one operation should
 * produce. predict follows the contract step by step and stops at the first failure, keeping what
 * it recorded up to there. It appends to the caller's Prediction, so successive calls chain, each
 * starting from the slots, pending quit and ad script that the one before left. References are
 * resolved in the live scene, so predict has to run before the real operation changes it.
 */
#include "soak/oracle.hpp"

#include "ads/admob_mannager.hpp"
#include "hub/side_menus.hpp"
#include "scene/registry.hpp"
#include "soak/contracts.hpp"

namespace soak {
namespace {

template <class T>
scene::Controller* held(const scene::Slot<T>& slot) {
  return slot.is_set() ? slot.get().get() : nullptr;
}

// Empty when the reference is unset or its node is dead. The name has to be a field of the
// controller's class, as the lookup's result is dereferenced directly.
std::optional<scene::NodeHandle> field(scene::Controller& c, std::string_view name) {
  return c.class_info().field(name)->ref(c).handle();
}

class Operation {
 public:
  Operation(Prediction& p, const scene::Controller& c, std::string_view name)
      : p_(p), name_(std::string(c.class_name()) + "." + std::string(name)) {}

  // False when the operation fails at one of `fields` of `owner`; the live ones may change.
  bool touch(scene::Controller& owner, const std::vector<std::string_view>& fields) {
    bool all_live = true;
    for (std::string_view f : fields) {
      std::optional<scene::NodeHandle> n = field(owner, f);
      if (n) p_.may_change.insert({n->index, n->generation});
      // A dead field does not end the loop: the live ones after it are still recorded as free to
      // change.
      all_live = all_live && n.has_value();
    }
    return all_live;
  }
  bool fail(std::string_view kind) {
    p_.lines.push_back("error: " + name_ + ": " + std::string(kind));
    ++p_.failures;
    return false;
  }
  bool null_reference() { return fail("null reference"); }
  // A bridge call: its line, then a failure if the script told it to fail.
  bool bridge(std::string_view operation, std::string line) {
    p_.lines.push_back(std::move(line));
    // erase returns the number removed, so a scripted failure is used up by the call that meets
    // it. The line pushed above stays, because a failing call is logged before its error.
    if (!p_.ads.failing.erase(std::string(operation))) return true;
    return fail("ad bridge failure");
  }
  bool ready(bool& answer) {
    if (p_.ads.failing.contains("ready")) return bridge("ready", "ads: ready?");
    answer = p_.ads.ready;
    return bridge("ready", std::string("ads: ready? ") + (answer ? "yes" : "no"));
  }
  bool ad_calls(AdCalls calls) {
    bool shown_ready = false;
    switch (calls) {
      case AdCalls::none:
        return true;
      case AdCalls::setup:
        return bridge("init", "ads: init ca-banner_id ca-Instant_id") &&
               bridge("load", "ads: load");
      case AdCalls::banner:
        return bridge("banner", "ads: banner 320x50 at 8 margin 5 defaultBanner");
      case AdCalls::interstitial:
        // With the script ready and "show" set to fail, an interstitial yields load, ready? yes,
        // show and then the error. When the script is not ready it ends after the answer and still
        // succeeds.
        if (!bridge("load", "ads: load")) return false;
        [[fallthrough]];
      case AdCalls::video:
        if (!ready(shown_ready)) return false;
        return !shown_ready || bridge("show", "ads: show");
    }
    return true;
  }

 private:
  Prediction& p_;
  std::string name_;
};

constexpr std::string_view side_menu_fields[] = {"PannelOne", "PannelTwo", "ButtonOne",
                                                 "ButtonTwo"};

}  // namespace

Registrations Registrations::now() {
  return {held(admob_mannager::Instance),
          {{"SideMenuPannel", held(SideMenuPannel::SideMenuScript)},
           {"SideMenu1", held(SideMenu1::SideMenuScript)},
           {"SideMenuPannelNew", held(SideMenuPannelNew::SideMenuScript)},
           {"SideMenuPannelold", held(SideMenuPannelold::SideMenuScript)}}};
}

void predict(Prediction& p, scene::Controller& c, std::string_view operation, bool back_key,
             std::optional<scene::NodeHandle> level_page) {
  const std::string_view cls = c.class_name();
  const Contract contract = contract_of(cls, operation, back_key);
  Operation op(p, c, operation);
  if (contract.cancels_quit) p.quit_pending = false;
  // Recorded before the references are checked, so a start that fails below still leaves the
  // instance registered. The side-menu slots at the end are filled only on success.
  if (cls == "admob_mannager" && operation == "start") p.registrations.instance = &c;

  bool live = op.touch(c, contract.touches);
  if (contract.hides_level_page && level_page) {
    p.may_change.insert({level_page->index, level_page->generation});
  }
  scene::Controller* side_menu = p.registrations.side_menus["SideMenuPannel"];
  if (contract.closes_side_menu) {
    // Touched whether or not the hub's own fields are live: the order of steps decides.
    const bool menu_live = side_menu && op.touch(*side_menu, {std::begin(side_menu_fields),
                                                              std::end(side_menu_fields)});
    live = live && menu_live;
  }
  if (!live) {
    op.null_reference();
    return;
  }
  if (contract.reads_instance && !p.registrations.instance) {
    op.null_reference();
    return;
  }
  if (!op.ad_calls(contract.ads)) return;
  if (!contract.info.empty()) p.lines.push_back("info: " + std::string(contract.info));

  // A field named in leaves must also be in touches, whose check is what makes this dereference
  // valid.
  for (const auto& [name, shown] : contract.leaves) p.leaves.emplace_back(*field(c, name), shown);
  if (contract.hides_level_page && level_page) p.leaves.emplace_back(*level_page, false);
  if (contract.closes_side_menu) {
    // In the order of side_menu_fields: of the four, only ButtonOne ends up shown.
    const bool closed[] = {false, false, true, false};
    for (std::size_t i = 0; i < 4; ++i) {
      p.leaves.emplace_back(*field(*side_menu, side_menu_fields[i]), closed[i]);
    }
  }
  if (contract.quits) p.quit_pending = true;
  if (operation == "start" && p.registrations.side_menus.contains(cls)) {
    p.registrations.side_menus[std::string(cls)] = &c;
  }
}

}  // namespace soak
