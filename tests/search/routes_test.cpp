// The walks of taps: the pages that taps bring up and what they reveal, the shortest taps a
// reader can make to a page by the layout's hit test, the engine given back after either, and
// the budget that ends a walk over a scene too large to walk whole.
#include "search/routes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "front/on_screen.hpp"
#include "front/scene_looks.hpp"
#include "scenefile/scene_load.hpp"
#include "search/scene_search.hpp"
#include "support/engine_fixture.hpp"
#include "support/many_menus.hpp"
#include "support/temp_dir.hpp"
#include "tests/draw/layout_fixture.hpp"

namespace {

// A page of the reader's own, as a new tool would bring one: a controller that says nothing of
// how its members come back. Save keeps her details and says so on a page of its own; More opens
// a second page from the first.
class Notebook : public scene::Controller {
 public:
  scene::NodeRef Page, SavedPage, MorePage;
  void Open() { Page.show(); }
  void Close() { Page.hide(); }
  void Save() {
    engine().store().save(
        {scene::Date{std::chrono::year{2027}, std::chrono::month{1}, std::chrono::day{1}}, true});
    SavedPage.show();
  }
  void More() { MorePage.show(); }
  static void describe(scene::ClassTable<Notebook>& t) {
    t.field("Page", &Notebook::Page);
    t.field("SavedPage", &Notebook::SavedPage);
    t.field("MorePage", &Notebook::MorePage);
    t.handler("Open", &Notebook::Open);
    t.handler("Close", &Notebook::Close);
    t.handler("Save", &Notebook::Save);
    t.handler("More", &Notebook::More);
  }
};
const scene::Registration<Notebook> notebook_registration{"Notebook"};

class Routes : public testing_support::EngineFixture {
 protected:
  void load(const std::string& path) {
    desc_ = scenefile::load_scene(path, engine);
    front::attach_looks(desc_, engine.scene(), looks_);
    engine.run_frame();
    recorder.events.clear();
  }
  search::LookOf look_of() const {
    return [this](scene::NodeHandle n) { return looks_.find(n); };
  }
  search::LookAtScreen laid_out() {
    return [this](const scene::Engine& e) {
      front::OnScreen s = front::on_screen(e, looks_, viewport_, measure_, {});
      return search::OnScreen{std::move(s.tappable), std::move(s.seen)};
    };
  }
  std::vector<bool> own_states() const {
    std::vector<bool> out;
    engine.scene().visit([&](scene::NodeHandle n) { out.push_back(engine.scene().shown(n)); });
    return out;
  }
  search::FoundRoute route_to(const std::string& page) {
    const scene::NodeHandle node = handle(page);
    return search::find_route(
        engine, laid_out(), node,
        [&](const search::OnScreen& screen) { return search::sees(engine.scene(), screen, node); },
        search::budget_for(engine));
  }

  scenefile::SceneDesc desc_;
  draw::Looks looks_;
  testing_support::FixedMeasure measure_;
  draw::Viewport viewport_;
};

using Taps = std::vector<std::string>;

TEST_F(Routes, TheShortestTapsToEachPageAndTheSceneLeftAsItWas) {
  load(GUIDE_SOURCE_DIR "/tests/search/data/tabs.yaml");
  search::ScenePages pages = search::scene_pages(engine, look_of());
  const std::vector<bool> before = own_states();
  search::Reach reach = search::reach_pages(engine, pages, look_of(), search::budget_for(engine));
  EXPECT_EQ(own_states(), before);
  ASSERT_EQ(reach.revealed.size(), 2u);
  ASSERT_TRUE(reach.revealed[0] && reach.revealed[1]);
  ASSERT_FALSE(reach.revealed[0]->empty());
  EXPECT_EQ(engine.scene().id(reach.revealed[0]->front()), "first_heading");
  EXPECT_FALSE(reach.walked.stopped_short);

  search::FoundRoute first = route_to("first_tab");
  search::FoundRoute second = route_to("second_tab");
  EXPECT_EQ(own_states(), before);
  ASSERT_TRUE(first.route && second.route);
  EXPECT_EQ(first.route->taps, Taps{"show_first"});
  // The first tab's button gives way to the second's.
  EXPECT_EQ(second.route->taps, (Taps{"show_first", "show_second"}));
  EXPECT_FALSE(route_to("never").route);
  EXPECT_EQ(recorder.events, std::vector<std::string>{}) << "the walks are not seen";

  EXPECT_TRUE(search::play_route(engine, *first.route));
  EXPECT_TRUE(engine.scene().shown_in_hierarchy(handle("first_tab")));
  EXPECT_FALSE(engine.scene().shown_in_hierarchy(handle("second_tab")));
  // From here the first tab's button is gone: the route, made for the screen before, fails.
  EXPECT_FALSE(search::play_route(engine, *first.route));
}

// A dialog drawn over the page leaves a reader only its own buttons: the route goes through
// them, though the buttons under it are shown too, and a script could click them.
TEST_F(Routes, ATapGoesOnlyWhereTheLaidOutScreenLetsAReaderTap) {
  testing_support::TempDir dir;
  load(dir.write("dialog.yaml", R"(
nodes:
  - id: screen
    look: {layout: overlay}
    children:
      - id: page
        look: {layout: column, fill: "#ffffff"}
        children:
          - {id: open_next, on_click: pages.MenuButtonONE, look: {text: "Next", height: 48}}
          - id: next_page
            children:
              - {id: next_text, look: {text: "The next page"}}
          - {id: spare_a}
          - {id: spare_b}
      - id: dialog
        look: {layout: column, fill: "#00000080"}
        children:
          - {id: close, on_click: dialog.MenuButtonONE, look: {text: "Close", height: 48}}
          - {id: spare_c}
          - {id: spare_d}
          - {id: spare_e}
controllers:
  - class: MenuPannel1
    id: pages
    node: page
    fields: {menuPannel_1: next_page, MenuPannel_2: spare_a, MenuButton_1: open_next,
             MenuButton_2: spare_b}
  - class: MenuPannel1
    id: dialog
    node: dialog
    fields: {menuPannel_1: spare_c, MenuPannel_2: spare_d, MenuButton_1: dialog,
             MenuButton_2: spare_e}
)"));
  ASSERT_TRUE(engine.scene().shown_in_hierarchy(handle("open_next")));
  ASSERT_TRUE(engine.scene().shown_in_hierarchy(handle("dialog")));
  std::vector<std::string> shown;
  for (scene::NodeHandle b : search::unlaid_screen(engine).tappable) {
    shown.push_back(engine.scene().id(b));
  }
  EXPECT_EQ(shown, (Taps{"open_next", "close"}));
  std::vector<std::string> tappable;
  for (scene::NodeHandle b : laid_out()(engine).tappable) tappable.push_back(engine.scene().id(b));
  EXPECT_EQ(tappable, Taps{"close"});

  search::FoundRoute next = route_to("next_page");
  ASSERT_TRUE(next.route);
  EXPECT_EQ(next.route->taps, (Taps{"close", "open_next"}));
}

// A page that such a controller opens is found, and its one tap is the route; what lies behind
// a second tap of it, or behind a tap that keeps something, is not, and the store is untouched.
TEST_F(Routes, APageOfAControllerThatCannotGiveBackIsOneTapAway) {
  testing_support::TempDir dir;
  scene::MemoryStore store;
  engine.set_store(store);
  load(dir.write("notebook.yaml", R"(
nodes:
  - id: menu
    children:
      - {id: quick_save, on_click: notebook.Save, look: {text: "Save now", height: 48}}
      - {id: open_notebook, on_click: notebook.Open, look: {text: "Notebook", height: 48}}
  - id: notebook_page
    shown: false
    children:
      - {id: notebook_close, on_click: notebook.Close, look: {back: true, text: "Back", height: 48}}
      - {id: notebook_text, look: {text: "Your notes for the birth"}}
      - {id: notebook_save, on_click: notebook.Save, look: {text: "Save", height: 48}}
      - {id: notebook_more, on_click: notebook.More, look: {text: "More", height: 48}}
  - id: saved_page
    shown: false
    children:
      - {id: saved_text, look: {text: "Your notes are saved"}}
  - id: more_page
    shown: false
    children:
      - {id: more_text, look: {text: "More about notes"}}
controllers:
  - class: Notebook
    id: notebook
    node: notebook_page
    fields: {Page: notebook_page, SavedPage: saved_page, MorePage: more_page}
)"));
  search::SceneSearch found(engine, look_of(), search::budget_for(engine));
  std::vector<std::string> ids;
  for (const search::Page& p : found.index().pages()) ids.push_back(p.id);
  EXPECT_EQ(ids, Taps{"notebook_page"});
  search::FoundRoute open = route_to("notebook_page");
  ASSERT_TRUE(open.route);
  EXPECT_EQ(open.route->taps, Taps{"open_notebook"});
  EXPECT_FALSE(route_to("saved_page").route);
  EXPECT_FALSE(route_to("more_page").route);
  EXPECT_EQ(store.revision(), 0u);
  EXPECT_EQ(engine.find_controller("notebook")->class_name(), "Notebook");
  ASSERT_TRUE(search::play_route(engine, *open.route));
  EXPECT_TRUE(engine.scene().shown_in_hierarchy(handle("notebook_page")));
}

// Looking for routes taps the guide's buttons for real: the reader's details and what the
// picker holds come through untouched. The picker and "Forget my details" are pages that their
// one tap opens, and a route goes through none of their buttons, since one played would change
// what the reader entered.
TEST_F(Routes, TheReadersDetailsAreNoRehearsalsToChange) {
  const scene::Details held{
      scene::Date{std::chrono::year{2027}, std::chrono::month{6}, std::chrono::day{10}}, false};
  scene::MemoryStore store(held);
  engine.set_store(store);
  load(GUIDE_SOURCE_DIR "/content/guide.yaml");
  auto text = [&](const char* id) {
    const std::string* set = engine.scene().set_text_of(*engine.scene().find(id));
    return set ? *set : std::string("(none)");
  };
  const std::string day = text("picker_day_text"), answer = text("picker_answer_text");
  search::SceneSearch found(engine, look_of(), search::budget_for(engine));
  EXPECT_EQ(store.details(), std::optional<scene::Details>(held));
  EXPECT_EQ(store.revision(), 0u) << "nothing saved or removed, not even the same details";
  EXPECT_EQ(text("picker_day_text"), day);
  EXPECT_EQ(text("picker_answer_text"), answer);
  std::vector<std::string> ids;
  for (const search::Page& p : found.index().pages()) ids.push_back(p.id);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "quit_prompt"), 0) << "the back key opens it";
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "appointments_page"), 1)
      << "with details, their appointments are a tap away";
  const std::vector<std::pair<const char*, Taps>> opened = {
      {"picker_due_extras", {"pregnancy_change_button"}},
      {"forget_prompt", {"main_about_button", "side_forget_button"}},
  };
  for (const auto& [page, taps] : opened) {
    EXPECT_EQ(std::count(ids.begin(), ids.end(), page), 1) << page;
    search::FoundRoute route = route_to(page);
    ASSERT_TRUE(route.route) << page;
    EXPECT_EQ(route.route->taps, taps) << page;
  }
  EXPECT_EQ(store.revision(), 0u);
}

// Within every documented limit: 16 two-tab menus side by side, 65 536 screens of 32 buttons, and
// 250 more menus without buttons whose nodes every tap of a walk looks at: a walk without a
// budget took 2.2 s to look through them for the pages that no tap shows (9 s with 1000).
TEST_F(Routes, AWalkKeepsToItsBudgetAndSaysWhereItStopped) {
  testing_support::TempDir dir;
  constexpr int menus = 16;
  load(dir.write("menus.yaml", testing_support::many_menus_scene(menus, 250)));
  const std::vector<bool> before = own_states();

  search::Budget budget = search::budget_for(engine);
  search::FoundRoute found = route_to("nowhere");
  EXPECT_FALSE(found.route);
  EXPECT_TRUE(found.walked.stopped_short);
  EXPECT_FALSE(found.walked.given_up);
  EXPECT_LE(found.walked.taps, budget.taps);
  EXPECT_LE(found.walked.screens, budget.screens);
  EXPECT_LT(found.walked.screens, std::size_t{1} << menus) << "not every screen was looked at";
  EXPECT_EQ(own_states(), before);
  EXPECT_EQ(search::stopped_short_line(found.walked),
            "search: the walk of taps stopped short at its budget, after " +
                std::to_string(found.walked.taps) + " taps and " +
                std::to_string(found.walked.screens) + " screens: what lies further is not found");

  // The pages' walk, which taps every shown button, keeps to it too.
  search::ScenePages pages = search::scene_pages(engine, look_of());
  search::Reach reach = search::reach_pages(engine, pages, look_of(), budget);
  EXPECT_TRUE(reach.walked.stopped_short);
  EXPECT_LE(reach.walked.taps, budget.taps);

  // A quit waiting ends a walk at once, and it says so.
  int asked = 0;
  budget.give_up = [&] { return ++asked > 10; };
  search::Reach given_up = search::reach_pages(engine, pages, look_of(), budget);
  EXPECT_TRUE(given_up.walked.given_up);
  EXPECT_EQ(given_up.walked.taps, 10u);
  EXPECT_EQ(search::stopped_short_line(given_up.walked),
            "search: the walk of taps gave way to a quit after 10 taps and " +
                std::to_string(given_up.walked.screens) + " screens");
  EXPECT_EQ(own_states(), before);
}

}  // namespace
