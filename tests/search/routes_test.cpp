/*
 * Finds the taps that lead to each page of a scene, and replays them. Each test first calls load,
 * which fills the looks that look_of and uncovered read and runs one frame. The search then taps
 * its way through the live engine and must put everything back: the shown flags, the event record
 * and the reader's details are compared before and after. Routes start from the opening screen, so
 * replaying one needs an engine that is still there.
 */
#include "search/routes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "scenefile/scene_load.hpp"
#include "search/scene_search.hpp"
#include "support/engine_fixture.hpp"

namespace {

class Routes : public testing_support::EngineFixture {
 protected:
  // The order matters: the looks come from the loaded description, and the frame runs before any
  // search. The recorder is emptied last, so that events found later come from the search and not
  // from loading.
  void load(const std::string& path) {
    desc_ = scenefile::load_scene(path, engine);
    for (const auto& n : desc_.nodes) looks_[n.id] = n.look.get();
    engine.run_frame();
    recorder.events.clear();
  }
  search::LookOf look_of() const {
    // The lookup goes by id and throws for a node that the loaded description does not have. The
    // lambda holds the fixture's pointer, so it sees whatever load put there, but must not outlive
    // the fixture.
    return [this](scene::NodeHandle n) { return looks_.at(engine.scene().id(n)); };
  }
  search::Tappable uncovered() const {
    return [this](const scene::Engine& e) { return search::uncovered_buttons(e, look_of()); };
  }
  // Takes each node's own flag, not whether its ancestors let it be seen. A flag left changed
  // under a hidden parent therefore still shows up when two of these lists are compared, position
  // by position in visiting order.
  std::vector<bool> own_states() const {
    std::vector<bool> out;
    engine.scene().visit([&](scene::NodeHandle n) { out.push_back(engine.scene().shown(n)); });
    return out;
  }

  // Kept for as long as looks_, which holds plain pointers to the looks reached through it.
  scenefile::SceneDesc desc_;
  std::unordered_map<std::string, const look::Look*> looks_;
};

TEST_F(Routes, TheShortestTapsToEachPageAndTheSceneLeftAsItWas) {
  load(GUIDE_SOURCE_DIR "/tests/search/data/tabs.yaml");
  search::ScenePages pages = search::scene_pages(engine, look_of());
  const std::vector<bool> before = own_states();
  // One entry for each page, in the order of pages.pages, and empty where no taps lead to it.
  std::vector<std::optional<search::Route>> routes =
      search::find_routes(engine, pages, uncovered());
  EXPECT_EQ(own_states(), before);
  ASSERT_EQ(routes.size(), 2u);
  // Both routes must exist before the lines below dereference them.
  ASSERT_TRUE(routes[0] && routes[1]);
  EXPECT_EQ(routes[0]->taps, std::vector<std::string>{"show_first"});
  // The first tab's button gives way to the second's.
  EXPECT_EQ(routes[1]->taps, (std::vector<std::string>{"show_first", "show_second"}));
  ASSERT_FALSE(routes[0]->revealed.empty());
  EXPECT_EQ(engine.scene().id(routes[0]->revealed.front()), "first_heading");

  // Unlike the search, playing a route leaves the engine on the page it reached, which the next
  // checks rely on.
  EXPECT_TRUE(search::play_route(engine, *routes[0]));
  EXPECT_TRUE(engine.scene().shown_in_hierarchy(pages.page_nodes[0]));
  EXPECT_FALSE(engine.scene().shown_in_hierarchy(pages.page_nodes[1]));
  // From here the first tab's button is gone: the route, made for the screen before, fails.
  EXPECT_FALSE(search::play_route(engine, *routes[0]));
}

TEST_F(Routes, EveryPageOfTheGuideIsReachedAndItsRouteLandsOnIt) {
  load(GUIDE_SOURCE_DIR "/content/guide.yaml");
  const std::vector<bool> before = own_states();
  search::SceneSearch found(engine, look_of(), uncovered());
  // Building the SceneSearch has already walked the scene, so the flags are compared right after
  // it.
  EXPECT_EQ(own_states(), before);
  EXPECT_EQ(recorder.events, std::vector<std::string>{}) << "the walk is not seen";

  std::vector<std::string> ids;
  for (const search::Page& p : found.index().pages()) ids.push_back(p.id);
  // The prompt that only the back key brings up has no route of taps.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "quit_prompt"), 0);
  for (const char* page :
       {"main_menu", "week_page_1", "week_page_39", "antenatal_care_panel", "newborn_feeding_tab",
        "newborn_sleep_tab", "labour_stage_3", "diet_hydration_panel", "side_menu_page"}) {
    EXPECT_EQ(std::count(ids.begin(), ids.end(), page), 1) << page;
  }

  for (std::size_t p = 0; p < ids.size(); ++p) {
    // Each page gets an engine of its own, because the route before it would leave another screen
    // open. The recorder is declared first and the engine last, so each outlives what refers to
    // it.
    testing_support::Recorder fresh_recorder;
    testing_support::RecordingLog fresh_log{fresh_recorder};
    scene::Engine fresh{fresh_log};
    scenefile::load_scene(GUIDE_SOURCE_DIR "/content/guide.yaml", fresh);
    fresh.run_frame();
    EXPECT_TRUE(search::play_route(fresh, found.route(p))) << ids[p];
    EXPECT_TRUE(fresh.scene().shown_in_hierarchy(*fresh.scene().find(ids[p]))) << ids[p];
    // A route may well record events when played for real, so only those that begin with "error:"
    // count as failures.
    EXPECT_EQ(fresh_recorder.with_prefix("error:"), std::vector<std::string>{}) << ids[p];
  }
}

TEST_F(Routes, PagesAreTitledAsTheReaderSeesThemOpen) {
  load(GUIDE_SOURCE_DIR "/content/guide.yaml");
  search::SceneSearch found(engine, look_of(), uncovered());
  std::unordered_map<std::string, std::string> titles;
  for (const search::Page& p : found.index().pages()) titles[p.id] = p.title;
  // A topic by the title its tap brings up in the shared header; a week page, a tab and a
  // step by their own headings.
  EXPECT_EQ(titles["antenatal_care_panel"], "Antenatal care");
  EXPECT_EQ(titles["diet_hydration_panel"], "Drinks and snacks");
  // The number in the id is not the week in the title: this page is headed by week 13.
  EXPECT_EQ(titles["week_page_12"], "Week 13");
  EXPECT_EQ(titles["newborn_feeding_tab"], "Feeding and nappies");
  EXPECT_EQ(titles["labour_stage_2"], "Stage 2 of 3: the birth");
  EXPECT_EQ(titles["main_menu"], "Pregnancy and baby guide");
}

}  // namespace

// Looking for routes taps the guide's buttons for real, "Forget my details" and the due date's
// "Save" among them: the reader's details and what the picker holds come through untouched.
TEST_F(Routes, TheReadersDetailsAreNoRehearsalsToChange) {
  const scene::Details held{
      scene::Date{std::chrono::year{2027}, std::chrono::month{6}, std::chrono::day{10}}, false};
  scene::MemoryStore store(held);
  // The store goes in before load runs the first frame, so the picker's texts are read below with
  // these details already held.
  engine.set_store(store);
  load(GUIDE_SOURCE_DIR "/content/guide.yaml");
  // A node with no text set gives "(none)", so a text that appears or disappears during the search
  // also counts as a change.
  auto text = [&](const char* id) {
    const std::string* set = engine.scene().set_text_of(*engine.scene().find(id));
    return set ? *set : std::string("(none)");
  };
  const std::string day = text("picker_day_text"), answer = text("picker_answer_text");
  search::ScenePages pages = search::scene_pages(engine, look_of());
  std::vector<std::optional<search::Route>> routes =
      search::find_routes(engine, pages, uncovered());
  EXPECT_EQ(store.details(), std::optional<scene::Details>(held));
  EXPECT_EQ(store.revision(), 0u) << "nothing saved or removed, not even the same details";
  EXPECT_EQ(text("picker_day_text"), day);
  EXPECT_EQ(text("picker_answer_text"), answer);
  // Without at least one route found, the checks above would also pass for a search that tapped
  // nothing.
  EXPECT_TRUE(
      std::any_of(routes.begin(), routes.end(), [](const auto& r) { return r.has_value(); }));
}
