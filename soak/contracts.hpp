// What each operation of each controller class does, written down apart from the controllers so
// that the soak can check them: the references it shows or hides before anything else, the
// registrations it reads, the ad-bridge calls and the debug line that follow, and the node
// states it guarantees when it succeeds.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace soak {

enum class AdCalls { none, setup, banner, interstitial, video };

struct Contract {
  // Fields of the controller; an unset or dead one fails the operation.
  std::vector<std::string_view> touches;
  // Then the four fields of the registered SideMenuPannel, closing it.
  bool closes_side_menu = false;
  // Then admob_mannager::Instance, before the ad calls.
  bool reads_instance = false;
  AdCalls ads = AdCalls::none;
  // Written last.
  std::string_view info;
  // On success: the own state of each field's node.
  std::vector<std::pair<std::string_view, bool>> leaves;
  // On success: the active level page that the controller's latest frame found is hidden.
  bool hides_level_page = false;
  bool quits = false;
  // Before anything else, so also when the operation fails.
  bool cancels_quit = false;
};

// `operation` is a handler's name, "start" or "frame".
Contract contract_of(std::string_view class_name, std::string_view operation, bool back_key);

// Classes whose frame hook tracks the active level page.
bool tracks_level_page(std::string_view class_name);

}  // namespace soak
