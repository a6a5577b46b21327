/*
 * Registers the four side menus, taking each name from the constant that also parameterises its
 * class, so the two agree.
 */
#include "hub/side_menus.hpp"

namespace {

const scene::Registration<SideMenuPannel> side_menu_pannel{hub::side_menu_pannel.name};
const scene::Registration<SideMenu1> side_menu_1{hub::side_menu_1.name};
const scene::Registration<SideMenuPannelNew> side_menu_pannel_new{hub::side_menu_pannel_new.name};
const scene::Registration<SideMenuPannelold> side_menu_pannel_old{hub::side_menu_pannel_old.name};

}  // namespace
