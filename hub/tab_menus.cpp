/*
 * Registers both two-tab menus, each under its own class name.
 */
#include "hub/tab_menus.hpp"

namespace {

const scene::Registration<MenuPannel1> menu_pannel1_registration{"MenuPannel1"};
const scene::Registration<QuorvelMenu> quorvel_menu_registration{"QuorvelMenu"};

}  // namespace
