/*
 * Describes, for a controller class and one operation on it, what the operation must do: the
 * fields it touches, how each is left, and any ad call, message or quit. contract_of() picks a
 * builder by class name, and the builder matches the operation name and fills a fresh Contract.
 * The small helpers radio() and set() add fields to `touches` and `leaves` together, so the two
 * lists agree. An operation that a builder does not know yields an empty contract.
 */
#include "soak/contracts.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace soak {
namespace {

using namespace std::string_view_literals;

// One row ties an operation name to the title and panel fields it opens. Names are compared letter
// by letter, so their odd spelling and case must stay.
struct Category {
  std::string_view handler;
  std::string_view title;
  std::string_view panel;
};

// No title or panel repeats here, so opening or closing a category touches 28 fields: 13 titles,
// 13 panels and the two outer panels.
constexpr std::array<Category, 13> hub_categories{{
    {"WeekByWeek_Buttn", "WeekByWeekText", "WeekByWeek_Pannel"},
    {"Parental_Care_Buttn", "ParentalCareText", "PrentalCrare_Pannel"},
    {"ChildBirth_Button", "ChildBirthText", "ChildBirth_Pannel"},
    {"BirthControll_Button", "BirthControlText", "BirthControle_Pannel"},
    {"NewBorn_Button", "NewBornText", "NewBabyBorn_Pannel"},
    {"BabyDvelopment_Button", "BabyDevelopmentText", "BabyDevelopment_Pannel"},
    {"ChildHealth_Button", "ChildHealth", "ChiledHealth_Pannel"},
    {"Infertility_Button", "InfertilityText", "Infertility_Pannel"},
    {"Exercises_Button", "ExercisesText", "Exercises_Pannel"},
    {"PregDiet_Button", "PregnancyDietText", "PregnancyDiet_Pannel"},
    {"PregPlanning_Button", "PregnancyPlanningText", "PregnancyPlanning_Pannel"},
    {"TenTips_Button", "TenTipsForWomenText", "TenTipsForWomen_pANNEL"},
    {"Symptoms_Button", "SignsSymptomsText", "SignsSymptoms_pannel"},
}};

// The first two rows open the same title and panel under different operations, so seven rows give
// only six titles and six panels.
constexpr std::array<Category, 7> diet_categories{{
    {"WeekByWeek_Buttn", "One_Text", "One_Pannel"},
    {"One_Buttn", "One_Text", "One_Pannel"},
    {"Two_Button", "Two_Text", "Two_pANNEL"},
    {"Three_Button", "Three_Text", "Three_pannel"},
    {"Four_Button", "Four_Text", "Four_Pannel"},
    {"Five_Button", "Five_Text", "Five_Pannel"},
    {"Six_Button", "Sex_Text", "Sex_Pannel"},
}};

bool is_hub(std::string_view c) { return c == "GameManager" || c == "GameManager1"; }
bool is_side_menu(std::string_view c) {
  return c == "SideMenuPannel" || c == "SideMenu1" || c == "SideMenuPannelNew" ||
         c == "SideMenuPannelold";
}
bool is_week_selector(std::string_view c) {
  return c == "WeekByWeek" || c == "WeekByWeekdiet" || c == "WeekByWeekold";
}

// Every field in `fields` is touched; `shown` is left shown, the others hidden.
void radio(Contract& s, const std::vector<std::string_view>& fields, std::string_view shown) {
  // An empty `shown` equals no field name, so every field ends up hidden; the closing operations
  // rely on this.
  for (std::string_view f : fields) {
    s.touches.push_back(f);
    s.leaves.emplace_back(f, f == shown);
  }
}

void set(Contract& s, std::string_view field, bool shown) {
  s.touches.push_back(field);
  s.leaves.emplace_back(field, shown);
}

// Opening a category, or with an empty title and panel, closing them all.
template <std::size_t N>
void categories_screen(Contract& s, const std::array<Category, N>& table, std::string_view title,
                       std::string_view panel) {
  set(s, "HomeMenu_Pannel", title.empty());
  set(s, "Categories_Pannel", !title.empty());
  // Shared titles and panels are gathered once, or a field would be listed twice. For Three_Button
  // in the diet table, Three_Text and Three_pannel end up shown, the other five of each hidden.
  std::vector<std::string_view> titles, panels;
  for (const Category& c : table) {
    if (std::find(titles.begin(), titles.end(), c.title) == titles.end()) titles.push_back(c.title);
    if (std::find(panels.begin(), panels.end(), c.panel) == panels.end()) panels.push_back(c.panel);
  }
  radio(s, titles, title);
  radio(s, panels, panel);
  // Set both when a category opens and when all of them close.
  s.hides_level_page = true;
}

// On false the contract is untouched, so the caller can go on to try other operations.
template <std::size_t N>
bool category_handler(Contract& s, const std::array<Category, N>& table, std::string_view op) {
  for (const Category& c : table) {
    if (c.handler != op) continue;
    categories_screen(s, table, c.title, c.panel);
    return true;
  }
  return false;
}

// Needs a contract without fields, as a match replaces both lists; an unknown operation leaves it
// as it is.
void home_menus(Contract& s, std::string_view op) {
  if (op == "GuideMainButton") s.leaves = {{"GuideHomeMenu", true}, {"DietHomeMenu", false}};
  if (op == "DietMainButton") s.leaves = {{"GuideHomeMenu", false}, {"DietHomeMenu", true}};
  if (op == "BackToHomeButton") s.leaves = {{"GuideHomeMenu", false}, {"DietHomeMenu", false}};
  if (!s.leaves.empty()) s.touches = {"GuideHomeMenu", "DietHomeMenu"};
}

// The fixed operations are tried before the category table, and the home menus come last, for
// GameManager1 only. `back_key` matters just for "frame": without it a frame has an empty
// contract.
Contract hub(std::string_view cls, std::string_view op, bool back_key) {
  Contract s;
  if (op == "start") {
    s.reads_instance = true;
    s.ads = AdCalls::banner;
    s.info = "Bannerrrrrrrrrrrrrrrrrrrr";
  } else if (op == "frame") {
    if (back_key) set(s, "quitPanel", true);
  } else if (op == "YesBtnCLicked" || op == "AppExitButton") {
    s.quits = true;
  } else if (op == "NoBtnClicked") {
    s.cancels_quit = true;
    set(s, "quitPanel", false);
  } else if (op == "WeekByWeekBack_Buttn") {
    set(s, "HomeMenu_Pannel", true);
    set(s, "WeekByWeek_Pannel", false);
  } else if (op == "BackToHome_Button") {
    // Both classes close the categories and show an ad, but only GameManager closes the side menu
    // and only GameManager1 logs a message.
    categories_screen(s, hub_categories, "", "");
    s.closes_side_menu = cls == "GameManager";
    s.reads_instance = true;
    s.ads = AdCalls::interstitial;
    if (cls == "GameManager1") s.info = "Interstitial is ahowing";
  } else if (!category_handler(s, hub_categories, op) && cls == "GameManager1") {
    home_menus(s, op);
  }
  return s;
}

// Panel and button work crosswise: opening a panel hides its own button and shows the other one,
// so just one button shows after each operation.
Contract side_menu(std::string_view cls, std::string_view op) {
  Contract s;
  const bool closed_on_one = cls == "SideMenuPannel";
  if (op == "start") {
    // SideMenuPannel starts with ButtonOne shown, while the other side menus start with ButtonTwo;
    // both panels start hidden.
    s.leaves = {{"PannelOne", false},
                {"PannelTwo", false},
                {"ButtonTwo", !closed_on_one},
                {"ButtonOne", closed_on_one}};
  } else if (op == "Button_One") {
    s.leaves = {
        {"PannelOne", true}, {"PannelTwo", false}, {"ButtonOne", false}, {"ButtonTwo", true}};
  } else if (op == "Button_Two") {
    s.leaves = {
        {"PannelOne", false}, {"PannelTwo", true}, {"ButtonOne", true}, {"ButtonTwo", false}};
  }
  for (const auto& [field, shown] : s.leaves) s.touches.push_back(field);
  return s;
}

// Starts with only MenuButton_1 shown. MenuButtonONE then opens menuPannel_1 and swaps in
// MenuButton_2, and MenuButtonTWO does the reverse with MenuPannel_2. The panel names differ in
// the case of their first letter.
Contract tab_menu(std::string_view op) {
  Contract s;
  if (op == "start") {
    s.leaves = {{"MenuButton_2", false},
                {"MenuButton_1", true},
                {"menuPannel_1", false},
                {"MenuPannel_2", false}};
  } else if (op == "MenuButtonONE") {
    s.leaves = {{"MenuButton_1", false},
                {"MenuButton_2", true},
                {"MenuPannel_2", false},
                {"menuPannel_1", true}};
  } else if (op == "MenuButtonTWO") {
    s.leaves = {{"MenuButton_1", true},
                {"MenuButton_2", false},
                {"MenuPannel_2", true},
                {"menuPannel_1", false}};
  }
  for (const auto& [field, shown] : s.leaves) s.touches.push_back(field);
  return s;
}

// Each operation leads to a fixed step, whatever step came before. NextButtonOne gives step 2:
// PannelTwo shows, while the other panels and btn are hidden; btn shows only at step 3.
Contract pager(std::string_view op) {
  Contract s;
  int step = 0;
  if (op == "start" || op == "BackButtonOne") step = 1;
  if (op == "NextButtonOne" || op == "BackButtonTwo") step = 2;
  if (op == "NextButtonTwo") step = 3;
  // Must come before the lookup below, where step 0 would index in front of the array.
  if (step == 0) return s;
  radio(s, {"PannelOne", "PannelTwo", "PannelThree"},
        std::array{"PannelOne"sv, "PannelTwo"sv, "PannelThree"sv}[step - 1]);
  set(s, "btn", step == 3);
  return s;
}

// Field names of the week pages, kept alive for the views in Contract.
const std::vector<std::string>& week_fields() {
  // Week n is at index n - 1. The list must not change once built, as contracts point into its
  // strings.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int k = 1; k <= 39; ++k) n.push_back("week" + std::to_string(k));
    return n;
  }();
  return names;
}

Contract week_selector(std::string_view cls, std::string_view op) {
  Contract s;
  std::string_view shown;
  bool closes = op == "BackButton";
  // Week12Button shows week12, from index 11. Week40Button and Week41Button are known too but have
  // no page, so like BackButton they leave `shown` empty and hide all 39.
  for (int n = 1; n <= 41 && !closes; ++n) {
    if (op != "Week" + std::to_string(n) + "Button") continue;
    closes = true;
    if (n <= 39) shown = week_fields()[n - 1];
  }
  if (!closes) return s;
  radio(s, {week_fields().begin(), week_fields().end()}, shown);
  // Only leaving by BackButton brings an ad; picking a week does not.
  if (op == "BackButton") {
    s.reads_instance = true;
    s.ads = AdCalls::interstitial;
    if (cls == "WeekByWeek") s.info = "Showing";
  }
  return s;
}

// Built like the hub but over the diet table, and with no contract for "start". Operations outside
// that table fall through to the home menus.
Contract diet(std::string_view op, bool back_key) {
  Contract s;
  if (op == "frame") {
    if (back_key) set(s, "quitPanel", true);
  } else if (op == "WeekByWeekBack_Buttn") {
    set(s, "HomeMenu_Pannel", true);
    set(s, "Four_Pannel", false);
  } else if (op == "BackToMenu_Button") {
    categories_screen(s, diet_categories, "", "");
    s.reads_instance = true;
    s.ads = AdCalls::interstitial;
    s.info = "Interstitial is ahowing";
  } else if (!category_handler(s, diet_categories, op)) {
    home_menus(s, op);
  }
  return s;
}

// These operations touch no fields; the kind of ad call is the whole contract.
Contract ad_manager(std::string_view op) {
  Contract s;
  if (op == "start") s.ads = AdCalls::setup;
  if (op == "Showbanner") s.ads = AdCalls::banner;
  if (op == "ShowInstantiate") s.ads = AdCalls::interstitial;
  if (op == "ShowVideo") s.ads = AdCalls::video;
  return s;
}

}  // namespace

// The contract holds views of literals, of the tables and of week_fields(), and none of `cls` or
// `op`, so it may outlive both arguments.
Contract contract_of(std::string_view cls, std::string_view op, bool back_key) {
  if (is_hub(cls)) return hub(cls, op, back_key);
  if (is_side_menu(cls)) return side_menu(cls, op);
  if (cls == "MenuPannel1" || cls == "QuorvelMenu") return tab_menu(op);
  if (cls == "Fwd_Back_Button") return pager(op);
  if (is_week_selector(cls)) return week_selector(cls, op);
  if (cls == "DietManagr") return diet(op, back_key);
  if (cls == "admob_mannager") return ad_manager(op);
  return {};  // the inert holders
}

// These are the classes whose contracts can set hides_level_page, so a new user of
// categories_screen() belongs here as well.
bool tracks_level_page(std::string_view cls) { return is_hub(cls) || cls == "DietManagr"; }

}  // namespace soak
