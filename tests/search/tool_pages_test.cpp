// The reader's tools in the bundled guide are found by what a parent would type for them, first,
// and opened by the taps she would make, played for real: the page shows, nothing she keeps
// changes, and the back key brings the screen she came from back, with the route's last button
// there to tap again (where the window gives the results back).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "draw/resources.hpp"
#include "front/on_screen.hpp"
#include "front/scene_looks.hpp"
#include "scenefile/scene_load.hpp"
#include "search/back_key.hpp"
#include "search/scene_search.hpp"
#include "support/engine_fixture.hpp"

namespace {

struct Case {
  const char* query;
  const char* page;
  // Whether the reader has set her due date.
  bool details = true;
};

class ToolPages : public testing_support::EngineFixture,
                  public ::testing::WithParamInterface<Case> {
 protected:
  ToolPages() {
    engine.set_clock(clock_);
    engine.set_store(GetParam().details ? with_details_ : without_);
    desc_ = scenefile::load_scene(GUIDE_SOURCE_DIR "/content/guide.yaml", engine);
    front::attach_looks(desc_, engine.scene(), looks_);
    engine.run_frame();
  }
  search::OnScreen laid_out() {
    front::OnScreen s = front::on_screen(engine, looks_, viewport_, resources_, {});
    return search::OnScreen{std::move(s.tappable), std::move(s.seen)};
  }
  bool tappable(const std::string& id) {
    const search::OnScreen screen = laid_out();
    return std::find(screen.tappable.begin(), screen.tappable.end(), handle(id)) !=
           screen.tappable.end();
  }

  scenefile::SceneDesc desc_;
  draw::Looks looks_;
  draw::Viewport viewport_;
  draw::Resources resources_{viewport_.scale, std::nullopt};
  scene::FixedClock clock_{
      scene::Date{std::chrono::year{2027}, std::chrono::month{3}, std::chrono::day{5}}};
  scene::MemoryStore with_details_{scene::Details{
      scene::Date{std::chrono::year{2027}, std::chrono::month{8}, std::chrono::day{4}}, true}};
  scene::MemoryStore without_;
};

TEST_P(ToolPages, FoundFirstAndOpenedByTheReadersTaps) {
  const Case& c = GetParam();
  search::LookOf look_of = [this](scene::NodeHandle n) { return looks_.find(n); };
  search::SceneSearch found(engine, look_of, search::budget_for(engine));
  const std::vector<search::Result> results = found.index().find(c.query).results;
  ASSERT_FALSE(results.empty());
  const search::Result& best = results.front();
  ASSERT_EQ(found.index().pages()[best.page].id, c.page);

  std::optional<search::Route> route = found.route(
      best.page, [this](const scene::Engine&) { return laid_out(); }, search::budget_for(engine));
  ASSERT_TRUE(route);
  ASSERT_FALSE(route->taps.empty());
  const std::uint64_t kept = engine.store().revision();
  ASSERT_TRUE(search::play_route(engine, *route));
  EXPECT_TRUE(search::sees(engine.scene(), laid_out(), handle(c.page)));
  EXPECT_FALSE(tappable(route->taps.back())) << "the page covers the way it was opened";
  EXPECT_EQ(engine.store().revision(), kept) << "nothing she keeps is changed";

  search::press_back(engine, look_of);
  engine.run_frame();
  EXPECT_FALSE(engine.scene().shown_in_hierarchy(handle(c.page)));
  EXPECT_TRUE(tappable(route->taps.back()));
  EXPECT_EQ(engine.store().revision(), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, ToolPages,
    ::testing::Values(Case{"contraction timer", "timer_page"}, Case{"timer", "timer_page"},
                      Case{"contraction tim", "timer_page"},
                      Case{"contraction timer", "timer_page", false},
                      Case{"hospital bag", "bag_page"}, Case{"hospital bag", "bag_page", false},
                      Case{"bag for labour", "bag_page"}, Case{"birth preferences", "prefs_page"},
                      Case{"birth preferences", "prefs_page", false},
                      Case{"keypad", "numbers_page"}, Case{"phone number", "numbers_page"},
                      Case{"appointments", "appointments_page"},
                      Case{"calendar", "appointments_page"}, Case{"due date", "picker_due_extras"},
                      Case{"due date", "picker_due_extras", false},
                      Case{"set due date", "picker_due_extras", false},
                      Case{"forget my details", "forget_prompt"}),
    [](const ::testing::TestParamInfo<Case>& test) {
      std::string name = test.param.query;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name + (test.param.details ? "" : "_without_details");
    });

// Without a due date the appointments page has no way in: searching for it finds the start
// screen's card that asks for one, and never a page that the reader cannot open.
TEST(ToolPagesWithoutDetails, AppointmentsNeedADueDate) {
  testing_support::Recorder recorder;
  testing_support::RecordingLog log(recorder);
  scene::Engine engine(log);
  scenefile::SceneDesc desc = scenefile::load_scene(GUIDE_SOURCE_DIR "/content/guide.yaml", engine);
  draw::Looks looks;
  front::attach_looks(desc, engine.scene(), looks);
  engine.run_frame();
  search::SceneSearch found(
      engine, [&](scene::NodeHandle n) { return looks.find(n); }, search::budget_for(engine));
  std::vector<std::string> ids;
  for (const search::Result& r : found.index().find("appointments").results) {
    ids.push_back(found.index().pages()[r.page].id);
  }
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "appointments_page"), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "pregnancy_no_details"), 1);
}

}  // namespace
