// The routes search takes on the bundled guide are taps a reader can make: from each of five
// screens, every tap of the route to every page lands on its button, at the button's centre, on
// the screen laid out with the guide's fonts (scrolled to the button where it lies out of view),
// and the route ends on its page.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "draw/layout.hpp"
#include "draw/reach.hpp"
#include "draw/resources.hpp"
#include "front/on_screen.hpp"
#include "front/scene_looks.hpp"
#include "scene/rehearsal.hpp"
#include "scenefile/scene_load.hpp"
#include "search/scene_search.hpp"
#include "support/engine_fixture.hpp"

namespace {

struct Start {
  const char* name;
  std::vector<std::string> taps;
};

class GuideRoutes : public testing_support::EngineFixture,
                    public ::testing::WithParamInterface<Start> {
 protected:
  GuideRoutes() {
    engine.set_clock(clock_);
    engine.set_store(store_);
    desc_ = scenefile::load_scene(GUIDE_SOURCE_DIR "/content/guide.yaml", engine);
    front::attach_looks(desc_, engine.scene(), looks_);
    engine.run_frame();
  }

  draw::Screen lay_out(const draw::ScrollOffsets& scroll = {}) {
    return draw::lay_out(engine.scene(), front::buttons_of(engine), looks_, viewport_, resources_,
                         scroll, {});
  }
  search::LookAtScreen laid_out() {
    return [this](const scene::Engine& e) {
      front::OnScreen s = front::on_screen(e, looks_, viewport_, resources_, {});
      return search::OnScreen{std::move(s.tappable), std::move(s.seen)};
    };
  }
  static std::optional<std::size_t> box_of(const draw::Screen& screen, const std::string& id) {
    for (std::size_t i = 0; i < screen.boxes.size(); ++i) {
      if (screen.boxes[i].id == id) return i;
    }
    return std::nullopt;
  }
  // Empty when a tap at the centre of `id`, scrolled into view if need be, reaches it.
  std::string missed(const std::string& id) {
    draw::Screen screen = lay_out();
    std::optional<std::size_t> box = box_of(screen, id);
    if (!box) return "not on the screen";
    if (!draw::can_tap(screen, *box)) return "covered";
    draw::ScrollOffsets scroll;
    if (const float delta = draw::scroll_into_view(screen, *box); delta != 0) {
      scroll[*screen.boxes[*screen.boxes[*box].scroller].node] = delta;
      screen = lay_out(scroll);
      box = box_of(screen, id);
      if (!box) return "gone once scrolled";
    }
    const draw::Rect& shows = screen.boxes[*box].clip;
    if (screen.button_at(shows.x + shows.w / 2, shows.y + shows.h / 2) != box) {
      return "its centre takes no tap of its own";
    }
    return "";
  }

  scenefile::SceneDesc desc_;
  draw::Looks looks_;
  draw::Viewport viewport_;
  draw::Resources resources_{viewport_.scale, std::nullopt};
  scene::FixedClock clock_{
      scene::Date{std::chrono::year{2027}, std::chrono::month{3}, std::chrono::day{5}}};
  scene::MemoryStore store_{scene::Details{
      scene::Date{std::chrono::year{2027}, std::chrono::month{8}, std::chrono::day{4}}, true}};
};

TEST_P(GuideRoutes, EveryTapOfEveryRouteLandsOnItsButton) {
  for (const std::string& id : GetParam().taps) {
    engine.click(handle(id));
    engine.run_frame();
  }
  search::LookOf look_of = [this](scene::NodeHandle n) { return looks_.find(n); };
  search::SceneSearch found(engine, look_of, search::budget_for(engine));
  const std::vector<search::Page>& pages = found.index().pages();
  ASSERT_FALSE(pages.empty());
  // Over the due-date picker a reader taps only the picker's own buttons, which lead no further
  // than what they open, since the picker cannot give back its own: a route may only stay
  // where it is.
  const bool over_picker = std::string(GetParam().name) == "picker";
  std::vector<std::string> unrouted;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    search::Walked walked;
    std::optional<search::Route> route =
        found.route(p, laid_out(), search::budget_for(engine), &walked);
    EXPECT_FALSE(walked.stopped_short) << pages[p].id;
    if (!route) {
      unrouted.push_back(pages[p].id);
      continue;
    }
    if (over_picker) {
      EXPECT_EQ(route->taps, std::vector<std::string>{}) << pages[p].id;
    }
    // Played in a rehearsal, which gives the screen back for the next page's route.
    scene::Rehearsal rehearsal(engine);
    for (const std::string& tap : route->taps) {
      EXPECT_EQ(missed(tap), "") << pages[p].id << ": " << tap;
      engine.click(handle(tap));
      rehearsal.frame_hooks();
    }
    EXPECT_TRUE(engine.scene().shown_in_hierarchy(handle(pages[p].id))) << pages[p].id;
  }
  if (over_picker) {
    EXPECT_EQ(unrouted, std::vector<std::string>{"main_menu"}) << "the picker covers it";
  } else {
    EXPECT_EQ(unrouted, std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(
    FiveScreens, GuideRoutes,
    ::testing::Values(Start{"launch", {}},
                      Start{"week12",
                            {"main_guide_button", "week_by_week_button", "week_button_11"}},
                      Start{"appointments", {"pregnancy_appointments_button"}},
                      Start{"picker", {"pregnancy_change_button"}},
                      Start{"diet_page", {"main_diet_button", "diet_foods_to_avoid_button"}}),
    [](const ::testing::TestParamInfo<Start>& test) { return std::string(test.param.name); });

}  // namespace
