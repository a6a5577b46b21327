// A scene within every documented limit that no walk of taps can look through whole: `menus`
// two-tab menus side by side (2^menus screens, each with 2 × menus buttons), `holders` more menus
// without buttons whose nodes every tap of a walk looks at, and one menu that nothing opens, its
// buttons in a box that never shows: the pages "nowhere" and "elsewhere", which no tap shows.
#pragma once

#include <string>

namespace testing_support {

inline std::string many_menus_scene(int menus, int holders) {
  std::string nodes = "nodes:\n  - id: screen\n    look: {layout: column}\n    children:\n";
  std::string controllers = "controllers:\n";
  auto menu = [&](const std::string& id, const std::string& node, const std::string& fields) {
    controllers += "  - class: MenuPannel1\n    id: " + id + "\n    node: " + node +
                   "\n    fields: {" + fields + "}\n";
  };
  for (int m = 0; m < menus; ++m) {
    const std::string n = std::to_string(m);
    nodes += "      - id: menu" + n + "\n        children:\n" + "          - {id: one" + n +
             ", on_click: tabs" + n + ".MenuButtonONE, look: {text: a}}\n" +
             "          - {id: two" + n + ", on_click: tabs" + n +
             ".MenuButtonTWO, look: {text: b}}\n" + "          - {id: first" + n +
             ", children: [{id: first_text" + n + ", look: {text: c}}]}\n" +
             "          - {id: second" + n + ", children: [{id: second_text" + n +
             ", look: {text: d}}]}\n";
    menu("tabs" + n, "menu" + n,
         "menuPannel_1: first" + n + ", MenuPannel_2: second" + n + ", MenuButton_1: one" + n +
             ", MenuButton_2: two" + n);
  }
  for (int h = 0; h < holders; ++h) {
    const std::string n = std::to_string(h);
    nodes += "      - {id: x" + n + ", children: [{id: xa" + n + "}, {id: xb" + n + "}, {id: xc" +
             n + "}, {id: xd" + n + "}]}\n";
    menu("held" + n, "x" + n,
         "menuPannel_1: xa" + n + ", MenuPannel_2: xb" + n + ", MenuButton_1: xc" + n +
             ", MenuButton_2: xd" + n);
  }
  nodes +=
      "      - {id: nowhere, children: [{id: nowhere_text, look: {text: e}}]}\n"
      "      - {id: elsewhere, children: [{id: elsewhere_text, look: {text: f}}]}\n"
      "      - id: locked\n        shown: false\n        children:\n"
      "          - {id: unlock, on_click: locked.MenuButtonONE, look: {text: g}}\n"
      "          - {id: unlock_too, on_click: locked.MenuButtonTWO, look: {text: h}}\n";
  menu("locked", "locked",
       "menuPannel_1: nowhere, MenuPannel_2: elsewhere, MenuButton_1: unlock, "
       "MenuButton_2: unlock_too");
  return nodes + controllers;
}

}  // namespace testing_support
