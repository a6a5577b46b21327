/*
 * Builds in code, without a scene file, a guide's node tree and controllers for benchmarks to
 * drive. The constant tables pair controller field names with node ids; the build steps create
 * nodes from them, and the last step binds the controllers' fields to those nodes, so both sides
 * read the same strings. Panel handles gathered on the way later serve as parents for filler nodes
 * and extra tagged pages. The lookup helpers throw when a name matches nothing, so a mistyped
 * entry stops construction.
 */
#include "bench/guide_scene.hpp"

#include <array>
#include <stdexcept>
#include <utility>

#include "scene/ad_bridge.hpp"

namespace bench {
namespace {

using Binding = std::pair<std::string_view, std::string_view>;

// The hub's 13 categories, in category order: content panel field and node, title field and node.
struct Category {
  Binding panel;
  Binding title;
};
// The week panel has to stay first: build_hub hangs the week pages under hub_panels_.front(), and
// add_controllers puts the weeks controller on that same node.
constexpr std::array<Category, 13> hub_categories{{
    {{"WeekByWeek_Pannel", "week_by_week_panel"}, {"WeekByWeekText", "week_by_week_title"}},
    {{"PrentalCrare_Pannel", "parental_care_panel"}, {"ParentalCareText", "parental_care_title"}},
    {{"ChildBirth_Pannel", "childbirth_panel"}, {"ChildBirthText", "childbirth_title"}},
    {{"BirthControle_Pannel", "birth_control_panel"}, {"BirthControlText", "birth_control_title"}},
    {{"NewBabyBorn_Pannel", "newborn_panel"}, {"NewBornText", "newborn_title"}},
    {{"BabyDevelopment_Pannel", "baby_development_panel"},
     {"BabyDevelopmentText", "baby_development_title"}},
    {{"ChiledHealth_Pannel", "child_health_panel"}, {"ChildHealth", "child_health_title"}},
    {{"Infertility_Pannel", "infertility_panel"}, {"InfertilityText", "infertility_title"}},
    {{"Exercises_Pannel", "exercises_panel"}, {"ExercisesText", "exercises_title"}},
    {{"PregnancyDiet_Pannel", "pregnancy_diet_panel"},
     {"PregnancyDietText", "pregnancy_diet_title"}},
    {{"PregnancyPlanning_Pannel", "pregnancy_planning_panel"},
     {"PregnancyPlanningText", "pregnancy_planning_title"}},
    {{"TenTipsForWomen_pANNEL", "ten_tips_panel"}, {"TenTipsForWomenText", "ten_tips_title"}},
    {{"SignsSymptoms_pannel", "signs_symptoms_panel"},
     {"SignsSymptomsText", "signs_symptoms_title"}},
}};

constexpr std::array<Binding, 3> hub_screens{{
    {"HomeMenu_Pannel", "home"},
    {"Categories_Pannel", "categories"},
    {"quitPanel", "quit_prompt"},
}};

// hub1 and diet are both bound to all three, so their fields name the same nodes; hub gets none of
// them.
constexpr std::array<Binding, 3> home_menus{{
    {"MainHomeMenu", "main_home_menu"},
    {"GuideHomeMenu", "guide_home_menu"},
    {"DietHomeMenu", "diet_home_menu"},
}};

// The diet guide's six categories: content panel and title fields; nodes are "diet_FIELD".
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> diet_categories{{
    {"One_Pannel", "One_Text"},
    {"Two_pANNEL", "Two_Text"},
    {"Three_pannel", "Three_Text"},
    {"Four_Pannel", "Four_Text"},
    {"Five_Pannel", "Five_Text"},
    {"Sex_Pannel", "Sex_Text"},
}};

constexpr std::array<Binding, 4> side_menu{{
    {"PannelOne", "side_panel_one"},
    {"PannelTwo", "side_panel_two"},
    {"ButtonOne", "side_open_one"},
    {"ButtonTwo", "side_open_two"},
}};

// frame_bench.cpp keeps its own copy of this count and subtracts it from the total it wants before
// calling add_tagged_pages, so the two must agree.
constexpr std::size_t week_pages = 39;
constexpr std::size_t week_buttons = 41;
constexpr std::size_t filler_block = 10;

std::string diet_node(std::string_view field) { return "diet_" + std::string(field); }

}  // namespace

// Keeps the earliest error, as "cls.op: message", and drops later ones, so the text a benchmark
// reports is the first thing that went wrong.
void QuietLog::error(std::string_view cls, std::string_view op, std::string_view message) {
  if (failed()) return;
  first_error_ = std::string(cls) + "." + std::string(op) + ": " + std::string(message);
}

// The order matters: nodes must exist before add_controllers looks them up by id, and the bridge
// is installed before the ad controller whose start hook uses it.
GuideScene::GuideScene() {
  scene::install_ad_bridge({});
  build_hub();
  build_diet();
  add_controllers();
}

scene::Controller& GuideScene::controller(std::string_view id) {
  scene::Controller* c = engine_.find_controller(id);
  if (!c) throw std::logic_error("no controller " + std::string(id));
  return *c;
}

const scene::HandlerInfo& GuideScene::handler(std::string_view id, std::string_view name) {
  const scene::HandlerInfo* h = controller(id).class_info().handler(name);
  if (!h) throw std::logic_error("no handler " + std::string(id) + "." + std::string(name));
  return *h;
}

void GuideScene::call(std::string_view id, std::string_view name) {
  engine_.call(controller(id), handler(id, name));
}

// Adds exactly count nodes in blocks of ten, a head and up to nine children: 25 gives blocks of
// 10, 10 and 5. filler_blocks_ lives on between calls, so ids stay unique and a later call opens a
// new block.
void GuideScene::add_filler(std::size_t count) {
  for (std::size_t made = 0; made < count; ++filler_blocks_) {
    std::string block = "filler" + std::to_string(filler_blocks_);
    // Blocks go round the 58 content panels (39 weeks, 13 hub, 6 diet), so block 58 is back on
    // week1. The panels are created hidden, so filler starts under a hidden parent although its
    // own flag is shown.
    scene::NodeHandle parent = content_panels_[filler_blocks_ % content_panels_.size()];
    scene::NodeHandle head = node(block, true, "", parent);
    ++made;
    for (std::size_t k = 1; k < filler_block && made < count; ++k, ++made) {
      node(block + "_" + std::to_string(k), true, "", head);
    }
  }
}

// New pages are hidden and carry the week pages' tag, so they add tagged nodes without adding a
// shown one. For a total of 3,900, frame_bench asks for 3,861, which puts 297 under each of the 13
// hub panels.
void GuideScene::add_tagged_pages(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i, ++extra_pages_) {
    node("level_page" + std::to_string(extra_pages_), false, "LevelPannels",
         hub_panels_[extra_pages_ % hub_panels_.size()]);
  }
}

scene::NodeHandle GuideScene::node(std::string id, bool shown, std::string_view tag,
                                   scene::NodeHandle parent) {
  return engine_.scene().create(std::move(id), shown, tag, parent);
}

scene::NodeHandle GuideScene::root(std::string id, bool shown) {
  return engine_.scene().create(std::move(id), shown, "");
}

void GuideScene::build_hub() {
  root("ad_holder", true);
  scene::NodeHandle home = root("home", true);
  for (const Category& c : hub_categories)
    node(std::string(c.title.second) + "_button", true, "", home);
  for (const auto& [field, id] : home_menus) root(std::string(id), field != "DietHomeMenu");

  scene::NodeHandle categories = root("categories", false);
  node("home_button", true, "", categories);
  scene::NodeHandle side = node("side_menu", true, "", categories);
  for (const auto& [field, id] : side_menu) node(std::string(id), true, "", side);
  scene::NodeHandle titles = node("titles", true, "", categories);
  for (const Category& c : hub_categories) node(std::string(c.title.second), false, "", titles);
  scene::NodeHandle panels = node("panels", true, "", categories);
  for (const Category& c : hub_categories) {
    hub_panels_.push_back(node(std::string(c.panel.second), false, "", panels));
  }

  scene::NodeHandle weeks = hub_panels_.front();
  node("weeks_back_button", true, "", weeks);
  for (std::size_t n = 1; n <= week_buttons; ++n) {
    node("week" + std::to_string(n) + "_button", true, "", weeks);
  }
  // These are the only nodes the constructor tags, and they start hidden, so no tagged page shows
  // until one is opened.
  for (std::size_t k = 1; k <= week_pages; ++k) {
    content_panels_.push_back(node("week" + std::to_string(k), false, "LevelPannels", weeks));
  }

  scene::NodeHandle quit = root("quit_prompt", false);
  node("quit_yes", true, "", quit);
  node("quit_no", true, "", quit);
  // The week pages were pushed first, so the hub panels follow from index 39; hub_panels_ is kept
  // as well because add_tagged_pages needs those 13 alone.
  content_panels_.insert(content_panels_.end(), hub_panels_.begin(), hub_panels_.end());
}

// Ids made from field names go through diet_node here and again in add_controllers, so One_Pannel
// is both created and bound as diet_One_Pannel.
void GuideScene::build_diet() {
  scene::NodeHandle home = root(diet_node("HomeMenu_Pannel"), true);
  for (const auto& [panel, title] : diet_categories) {
    node(diet_node(title) + "_button", true, "", home);
  }
  scene::NodeHandle categories = root(diet_node("Categories_Pannel"), false);
  node("diet_back_button", true, "", categories);
  scene::NodeHandle titles = node("diet_titles", true, "", categories);
  scene::NodeHandle panels = node("diet_panels", true, "", categories);
  for (const auto& [panel, title] : diet_categories) {
    node(diet_node(title), false, "", titles);
    content_panels_.push_back(node(diet_node(panel), false, "", panels));
  }
}

scene::Controller& GuideScene::add(std::string_view class_name, std::string id,
                                   scene::NodeHandle node) {
  // class_name must equal a name given to a scene::Registration, as "admob_mannager" is.
  const scene::ClassInfo* cls = scene::Registry::find(class_name);
  if (!cls) throw std::logic_error("no controller class " + std::string(class_name));
  return engine_.add_controller(*cls, std::move(id), node);
}

void GuideScene::bind(scene::Controller& c, std::string_view field, std::string_view node_id) {
  const scene::FieldInfo* f = c.class_info().field(field);
  if (!f)
    throw std::logic_error("no field " + std::string(c.class_name()) + "." + std::string(field));
  std::optional<scene::NodeHandle> target = engine_.scene().find(node_id);
  if (!target) throw std::logic_error("no node " + std::string(node_id));
  f->ref(c).bind(engine_.scene(), *target);
}

void GuideScene::set_text(scene::Controller& c, std::string_view field, std::string_view text) {
  const scene::TextInfo* t = c.class_info().text(field);
  if (!t)
    throw std::logic_error("no text " + std::string(c.class_name()) + "." + std::string(field));
  t->text(c) = std::string(text);
}

void GuideScene::add_controllers() {
  scene::Scene& s = engine_.scene();
  // The result of find is dereferenced directly, here and below, which relies on build_hub and
  // build_diet having made these nodes.
  scene::Controller& ads = add("admob_mannager", "ads", *s.find("ad_holder"));
  // The start hook passes both texts to the bridge, so they must be set before it runs.
  set_text(ads, "banner_id", "bench-banner-unit");
  set_text(ads, "Instant_id", "bench-interstitial-unit");

  // Here a Binding holds a class name and a controller id, not a field and a node. Both
  // controllers sit on home and are bound to the same screens and categories.
  for (auto [class_name, id] : {Binding{"GameManager", "hub"}, Binding{"GameManager1", "hub1"}}) {
    scene::Controller& hub = add(class_name, std::string(id), *s.find("home"));
    for (const auto& [field, node_id] : hub_screens) bind(hub, field, node_id);
    for (const Category& c : hub_categories) {
      bind(hub, c.panel.first, c.panel.second);
      bind(hub, c.title.first, c.title.second);
    }
    if (id == "hub1") {
      for (const auto& [field, node_id] : home_menus) bind(hub, field, node_id);
    }
  }

  scene::Controller& side = add("SideMenuPannel", "side", *s.find("side_menu"));
  for (const auto& [field, node_id] : side_menu) bind(side, field, node_id);

  scene::Controller& weeks = add("WeekByWeek", "weeks", hub_panels_.front());
  for (std::size_t k = 1; k <= week_pages; ++k) {
    std::string page = "week" + std::to_string(k);
    bind(weeks, page, page);
  }

  scene::Controller& diet = add("DietManagr", "diet", *s.find(diet_node("HomeMenu_Pannel")));
  for (std::string_view field : {"HomeMenu_Pannel", "Categories_Pannel"}) {
    bind(diet, field, diet_node(field));
  }
  for (const auto& [panel, title] : diet_categories) {
    bind(diet, panel, diet_node(panel));
    bind(diet, title, diet_node(title));
  }
  for (const auto& [field, node_id] : home_menus) bind(diet, field, node_id);
  // hub and hub1 already have this prompt through hub_screens, so three controllers share the one
  // node.
  bind(diet, "quitPanel", "quit_prompt");
}

}  // namespace bench
