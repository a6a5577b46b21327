// Walks the bundled guide as a reader could: from launch, every button that a screen state leaves
// tappable is tapped, breadth first over the states, and each tap is checked against what its
// screen promises. What a reader can tap is the layout's own answer (draw/reach.hpp), on the
// screen laid out headless with the guide's fonts. The back key and the quit prompt are tried in
// every state.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <regex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "draw/looks.hpp"
#include "draw/resources.hpp"
#include "front/on_screen.hpp"
#include "front/scene_looks.hpp"
#include "scenefile/scene_load.hpp"
#include "search/search_screen.hpp"
#include "search/wayfinder.hpp"
#include "support/engine_fixture.hpp"

namespace {

using scene::NodeHandle;

// The 13 topics of the pregnancy guide and the six of the diet guide: the topic X has the button
// X_button, the title X_title and the panel X_panel.
const std::vector<std::string> guide_topics = {
    "week_by_week",       "antenatal_care", "childbirth",    "birth_control", "newborn",
    "baby_development",   "child_health",   "infertility",   "exercises",     "pregnancy_diet",
    "pregnancy_planning", "ten_tips",       "signs_symptoms"};
const std::vector<std::string> diet_topics = {"diet_first_trimester", "diet_second_trimester",
                                              "diet_third_trimester", "diet_foods_to_avoid",
                                              "diet_vitamins",        "diet_hydration"};
// The pages of their own, over whatever screen opened them: the controller X opens X_page.
const std::vector<std::string> own_pages = {"cpr", "medicines", "travel", "pregnancy_loss"};
constexpr int week_pages = 39;
// What the reader's tools keep (the numbers typed on the keypad, the contractions timed, the
// items ticked) and the buttons that only what they keep brings up (a number's call, the
// What the reader's tools keep (the numbers typed on the keypad, the contractions timed, the
// items ticked) and the buttons that only what they keep brings up (a number's call, the
// record's clear, and both "Add to calendar", which need a calendar), which the walk does not tap,
// keeping no record of them; and the help lines' buttons to the keypad, each of which would
// open it over its own screen, doubling the walk for one and the same keypad (the keypad from
// the main menu is walked): the tools' own tests tap them.
bool left_to_the_tools_tests(const std::string& button, const std::string& click) {
  return click.starts_with("numbers.Key") || click == "numbers.Save" ||
         button == "numbers_unit_call" || button == "numbers_midwife_call" ||
         button == "numbers_gp_call" ||
         (click == "numbers.CallUnit" && button.ends_with("_call_unit")) ||
         button == "timer_call_now_call_unit" || click == "timer.StartStop" ||
         click == "timer.AskClear" || click == "timer.KeepRecord" || click == "timer.Clear" ||
         click.starts_with("bag.Toggle") || click.starts_with("prefs.Toggle") ||
         button == "appointments_calendar_button" || button == "baby_checks_calendar_button";
}
// Far above the states the guide has; reaching it means a state leaks.
constexpr std::size_t state_limit = 200000;
constexpr std::size_t problems_shown = 20;

// The own shown states of the nodes that the controllers hold, in a fixed order (only those
// nodes ever change), and last whether the store holds the reader's details and whether they
// hold a birth date and say that the pregnancy has ended.
using State = std::vector<bool>;

// The walk's today and the details it restores: week 18 of a first pregnancy, whose page is the
// 17th.
const scene::Date walk_today{std::chrono::year{2027}, std::chrono::month{3}, std::chrono::day{5}};
const scene::Details walk_details{
    scene::Date{std::chrono::year{2027}, std::chrono::month{8}, std::chrono::day{4}}, true};
// The walk also starts from the start screen of a baby born 13 days ago, 4 days before her due
// date, and restores these details in every state with a birth date. There it goes on only over
// the start screen, the birth date's picker and the baby's checks: the screens of the guide that
// their buttons lead to are checked on arrival, and walked from the pregnancy's start screen.
const scene::Details walk_birth{
    scene::Date{std::chrono::year{2027}, std::chrono::month{2}, std::chrono::day{24}}, true,
    scene::Date{std::chrono::year{2027}, std::chrono::month{2}, std::chrono::day{20}}};

// The states from which some path of taps reaches one of `targets`, given the states each state
// is reached from.
std::unordered_set<State> leading_to(const std::vector<State>& targets,
                                     std::unordered_map<State, std::vector<State>>& came_from) {
  std::unordered_set<State> found(targets.begin(), targets.end());
  for (std::deque<State> todo(targets.begin(), targets.end()); !todo.empty(); todo.pop_front()) {
    for (const State& before : came_from[todo.front()]) {
      if (found.insert(before).second) todo.push_back(before);
    }
  }
  return found;
}

class GuideWalk : public testing_support::EngineFixture {
 protected:
  GuideWalk() {
    engine.set_clock(clock_);
    engine.set_store(store_);
    engine.set_wayfinder(ways_);
    desc_ = scenefile::load_scene(GUIDE_SOURCE_DIR "/content/guide.yaml", engine);
    front::attach_looks(desc_, engine.scene(), looks_);
    for (const auto& n : desc_.nodes) {
      if (n.on_click) clicks_[n.id] = n.on_click->controller + "." + n.on_click->handler;
    }
    std::unordered_set<std::uint32_t> held;
    for (const auto& c : engine.controllers()) {
      for (const auto& f : c->class_info().fields) {
        auto h = f.ref(*c).handle();
        if (h && held.insert(h->index).second) held_.push_back(*h);
      }
    }
    engine.run_frame();  // launch
  }

  State capture() const {
    State s;
    for (NodeHandle h : held_) s.push_back(engine.scene().shown(h));
    s.push_back(store_.details().has_value());
    s.push_back(store_.details() && store_.details()->birth_date);
    s.push_back(store_.details() && store_.details()->ended);
    return s;
  }
  // The store first, and a frame for the controllers to write what it holds; then the nodes.
  void restore(const State& s) {
    const bool held = s[held_.size()], born = s[held_.size() + 1];
    scene::Details wanted = born ? walk_birth : walk_details;
    wanted.ended = s.back();
    if (held && store_.details() != wanted) store_.save(wanted);
    if (!held && store_.details()) store_.forget();
    engine.run_frame();
    for (std::size_t i = 0; i < held_.size(); ++i) {
      if (engine.scene().shown(held_[i]) != s[i]) engine.scene().set_shown(held_[i], s[i]);
    }
    engine.run_frame();
  }
  bool born(const State& s) const { return s[held_.size() + 1]; }
  // Whether the walk goes on from `s`, restored: from a state with a birth date, only while no
  // screen of the guide's own shows.
  bool walked_on(const State& s) const {
    static const char* const guide_screens[] = {
        "guide_home", "diet_home",      "side_menu_page", "search_page",         "help_page",
        "cpr_page",   "medicines_page", "travel_page",    "pregnancy_loss_page", "numbers_page",
        "timer_page", "bag_page",       "prefs_page",     "appointments_page"};
    return !born(s) || std::none_of(std::begin(guide_screens), std::end(guide_screens),
                                    [this](const char* screen) { return visible(screen); });
  }
  std::string describe(const State& s) const {
    std::string out = "shown:";
    for (std::size_t i = 0; i < held_.size(); ++i) {
      if (s[i] && engine.scene().shown_in_hierarchy(held_[i])) out += " " + id(held_[i]);
    }
    return out;
  }
  const std::string& id(NodeHandle h) const { return engine.scene().id(h); }

  std::vector<NodeHandle> tappable() const { return laid_out(engine).tappable; }
  // Laid out once for each screen: which held nodes show, with the texts the controllers set on
  // them (only held nodes change, and only they are given texts).
  const search::OnScreen& laid_out(const scene::Engine& e) const {
    std::string screen;
    for (NodeHandle h : held_) {
      const bool shows = e.scene().shown_in_hierarchy(h);
      screen += shows ? '+' : '-';
      if (const std::string* text = e.scene().set_text_of(h); shows && text) screen += *text + '\0';
    }
    auto [it, added] = laid_out_.try_emplace(std::move(screen));
    if (added) {
      front::OnScreen s = front::on_screen(e, looks_, viewport_, resources_, {});
      it->second = {std::move(s.tappable), std::move(s.seen)};
    }
    return it->second;
  }
  std::set<std::string> tappable_ids() const {
    std::set<std::string> ids;
    for (NodeHandle b : tappable()) ids.insert(id(b));
    return ids;
  }

  bool own(const std::string& node) const { return engine.scene().shown(handle(node)); }
  bool visible(const std::string& node) const {
    return engine.scene().shown_in_hierarchy(handle(node));
  }

  // What a tap on `button` promised, checked after it; empty when it kept its promise.
  std::string broken_promise(const std::string& button) const {
    static const std::regex week_button("week_button_([0-9]+)");
    static const std::regex week_handler("weeks\\.Week([0-9]+)Button");
    std::smatch m;
    const std::string& click = clicks_.at(button);
    if (std::regex_match(button, m, week_button) || std::regex_match(click, m, week_handler)) {
      int k = std::stoi(m[1]);
      if (k <= week_pages) return only_week_page(k);
    }
    if (click == "weeks.BackButton") return only_week_page(0);
    if (click == "today.ThisWeek") {
      if (std::string open = topic_open("week_by_week", "home_menu", "categories", guide_topics);
          !open.empty()) {
        return open;
      }
      return only_week_page(17);  // restore() leaves the walk's details in the store
    }
    if (click == "picker.Open" && !visible("picker_page")) return "no picker";
    if (click == "picker.OpenBirth" && !visible("picker_page")) return "no picker";
    if (click == "picker.RemoveBirth" && store_.details() && store_.details()->birth_date) {
      return "the birth date is still held";
    }
    if (click == "baby.OpenChecks" && !visible("baby_checks_page")) return "no checks";
    if (click == "baby.NewbornPages") {
      return topic_open("newborn", "home_menu", "categories", guide_topics);
    }
    if (click == "baby.ChildHealthPages") {
      return topic_open("child_health", "home_menu", "categories", guide_topics);
    }
    if (click == "picker.Save" && !store_.details() && !visible("picker_page")) {
      return "the picker neither saved nor stayed";
    }
    if (click == "today.OpenAppointments" && !visible("appointments_page")) return "no list";
    if (click == "forget.Ask" && !visible("forget_prompt")) return "no confirmation";
    if (click == "forget.Forget" && (store_.details() || visible("forget_prompt")))
      return "the details are still held";
    if (click == "forget.Keep" && visible("forget_prompt")) return "the confirmation stays";
    if (click == "ended.Open" && !visible("ended_page")) return "no page for an ended pregnancy";
    if (click == "ended.Close" && visible("ended_page")) return "the page stays";
    if (click.starts_with("ended.") && click != "ended.Open" && click != "ended.Close") {
      if (visible("ended_page") || !visible("pregnancy_loss_page") ||
          !visible("pregnancy_loss_back_button")) {
        return "not on to the support page";
      }
      if (click == "ended.Keep" && !(store_.details() && store_.details()->ended))
        return "the pregnancy not ended";
      if (click == "ended.Forget" && store_.details()) return "the details are still held";
    }
    if (click == "numbers.Open" && !visible("numbers_page")) return "no numbers";
    if (click == "numbers.CallUnit" && !visible("numbers_entry_page")) return "no keypad";
    if (click == "numbers.Cancel" && visible("numbers_entry_page")) return "the keypad stays";
    if (click == "timer.Open" && !visible("timer_page")) return "no timer";
    if (click == "bag.Open" && !visible("bag_page")) return "no bag";
    if (click == "prefs.Open" && !visible("prefs_page")) return "no preferences";
    for (const auto& p : own_pages) {
      if (click == p + ".Button_One" && !visible(p + "_page")) return p + "_page not opened";
      if (click == p + ".Button_Two" && own(p + "_page")) return p + "_page not closed";
    }
    if (button == "home_button") return topic_closed("home_menu", "categories", guide_topics);
    if (button == "diet_back_button")
      return topic_closed("diet_menu", "diet_categories", diet_topics);
    for (const auto& t : guide_topics) {
      if (button == t + "_button") return topic_open(t, "home_menu", "categories", guide_topics);
    }
    for (const auto& t : diet_topics) {
      if (button == t + "_button")
        return topic_open(t, "diet_menu", "diet_categories", diet_topics);
    }
    return "";
  }
  std::string topic_open(const std::string& topic, const std::string& menu,
                         const std::string& screen, const std::vector<std::string>& topics) const {
    if (own(menu)) return menu + " still shown";
    if (!visible(topic + "_title") || !visible(topic + "_panel")) return topic + " not visible";
    if (!own(screen)) return screen + " hidden";
    for (const auto& t : topics) {
      if (t != topic && (own(t + "_title") || own(t + "_panel"))) return t + " also shown";
    }
    return "";
  }
  std::string topic_closed(const std::string& menu, const std::string& screen,
                           const std::vector<std::string>& topics) const {
    if (!visible(menu)) return menu + " not visible";
    if (own(screen)) return screen + " still shown";
    for (const auto& t : topics) {
      if (own(t + "_title") || own(t + "_panel")) return t + " still shown";
    }
    return "";
  }
  // Week page k alone is shown, and visible; none for k = 0.
  std::string only_week_page(int k) const {
    for (int j = 1; j <= week_pages; ++j) {
      std::string page = "week_page_" + std::to_string(j);
      if (j != k && own(page)) return page + " also shown";
      if (j == k && !visible(page)) return page + " not visible";
    }
    return "";
  }

  // The back key brings up the prompt, whose buttons alone can be tapped, and "Stay" gives back
  // the state as it was.
  std::string broken_back_key(const State& s) {
    restore(s);
    back_key();
    if (!visible("quit_prompt")) return "back key: no quit prompt";
    std::set<std::string> want = {"quit_stay_button", "quit_leave_button"};
    if (tappable_ids() != want) return "back key: other buttons tappable over the prompt";
    engine.click(handle("quit_stay_button"));
    engine.run_frame();
    if (visible("quit_prompt")) return "Stay: the prompt is still shown";
    if (capture() != s) return "Stay: the screen changed";
    return "";
  }

  scenefile::SceneDesc desc_;
  draw::Looks looks_;
  draw::Viewport viewport_;
  mutable draw::Resources resources_{viewport_.scale, std::nullopt};
  // A tap on "Read about week N" goes there by the taps the walk would make.
  search::RouteWayfinder ways_{[this](const scene::Engine& e) { return laid_out(e); }};
  std::unordered_map<std::string, std::string> clicks_;
  std::vector<NodeHandle> held_;
  mutable std::unordered_map<std::string, search::OnScreen> laid_out_;
  scene::FixedClock clock_{walk_today};
  // A notice, as of a details file set aside, so that its button is tapped too.
  scene::MemoryStore store_{
      std::nullopt, "Your saved details could not be read.", {.unreadable = true}};
};

TEST_F(GuideWalk, LaunchShowsTheMainMenuAlone) {
  EXPECT_EQ(tappable_ids(),
            (std::set<std::string>{"main_search_button", "main_guide_button", "main_diet_button",
                                   "main_about_button", "pregnancy_add_button",
                                   "pregnancy_notice_button", "pregnancy_notice_details_button",
                                   "main_help_button", "main_numbers_button", "main_timer_button",
                                   "main_bag_button", "main_prefs_button"}));
  for (const char* screen :
       {"guide_home",    "diet_home",          "side_menu_page", "search_page",
        "help_page",     "quit_prompt",        "picker_page",    "appointments_page",
        "forget_prompt", "pregnancy_summary",  "baby_summary",   "baby_checks_page",
        "cpr_page",      "medicines_page",     "travel_page",    "pregnancy_loss_page",
        "numbers_page",  "numbers_entry_page", "timer_page",     "bag_page",
        "prefs_page"}) {
    EXPECT_FALSE(visible(screen)) << screen;
  }
  EXPECT_EQ(recorder.with_prefix("error:"), std::vector<std::string>{});
}

TEST_F(GuideWalk, EveryReachableTapKeepsItsPromises) {
  const State launch = capture();
  store_.save(walk_birth);
  engine.run_frame();
  const State born = capture();
  std::unordered_set<State> seen = {launch, born};
  std::deque<State> queue = {launch, born};
  std::unordered_map<State, std::vector<State>> came_from;
  std::vector<State> at_main_menu;
  // The states with a birth date where the walk went no further.
  std::unordered_set<State> stopped;
  std::set<std::string> clicked;
  std::vector<std::string> problems;
  auto note = [&](const std::string& problem, const State& s, const std::string& button) {
    if (problem.empty() || problems.size() >= problems_shown) return;
    problems.push_back(button + ": " + problem + " (from " + describe(s) + ")");
  };

  while (!queue.empty() && seen.size() < state_limit) {
    State s = std::move(queue.front());
    queue.pop_front();
    note(broken_back_key(s), s, "back");
    clicked.insert("quit_stay_button");  // by the back-key check
    restore(s);
    if (!walked_on(s)) {
      stopped.insert(std::move(s));
      continue;
    }
    std::vector<NodeHandle> buttons = tappable();
    if (buttons.empty()) note("no button to tap", s, "-");
    if (std::find(buttons.begin(), buttons.end(), handle("main_guide_button")) != buttons.end()) {
      at_main_menu.push_back(s);
    }
    for (NodeHandle b : buttons) {
      if (left_to_the_tools_tests(id(b), clicks_.at(id(b)))) continue;
      restore(s);
      engine.click(b);
      engine.run_frame();
      clicked.insert(id(b));
      note(broken_promise(id(b)), s, id(b));
      State next = capture();
      came_from[next].push_back(s);
      if (seen.insert(next).second) queue.push_back(std::move(next));
    }
  }
  std::unordered_set<State> lead_back = leading_to(at_main_menu, came_from);
  for (const State& s : seen) {
    if (!lead_back.contains(s) && !stopped.contains(s)) {
      note("no way back to the main menu", s, "-");
    }
  }

  EXPECT_TRUE(queue.empty()) << "the walk did not converge within " << state_limit << " states";
  EXPECT_EQ(problems, std::vector<std::string>{});
  std::vector<std::string> never;
  // The window's search field shows the button that searches for the words as typed; the walk's
  // store keeps every save, so the bar of a choice that the device could not keep, which the
  // tests of an ended pregnancy tap, never shows.
  for (const auto& [button, click] : clicks_) {
    if (!clicked.contains(button) && button != "quit_leave_button" &&
        button != search::search_as_typed_id && button != "ended_problem_close_button" &&
        !left_to_the_tools_tests(button, click)) {
      never.push_back(button);
    }
  }
  EXPECT_EQ(never, std::vector<std::string>{}) << "buttons no state lets the reader tap";
  EXPECT_EQ(recorder.with_prefix("error:"), std::vector<std::string>{});
  RecordProperty("states", static_cast<int>(seen.size()));
}

TEST_F(GuideWalk, LeaveQuits) {
  back_key();
  engine.click(handle("quit_leave_button"));
  engine.run_frame();
  EXPECT_EQ(engine.exit_code(), 0);
}

}  // namespace
