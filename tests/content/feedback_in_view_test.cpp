// What the reader needs lies where they look, at every size and text scale of a phone or a
// window: the first screen opens on help and search; the confirmation after a save and after a
// removal, and what a choice for an ended pregnancy that the device could not keep left, show
// whole above the banner, however far the page under it was scrolled; and a dialog's buttons
// show whole too.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "draw/ad_preview.hpp"
#include "draw/layout.hpp"
#include "draw/resources.hpp"
#include "front/scene_looks.hpp"
#include "scene/engine.hpp"
#include "scene/log.hpp"
#include "scenefile/scene_load.hpp"
#include "steps/ad_manager.hpp"

namespace {

class QuietLog final : public scene::LogSink {
 public:
  void info(std::string_view) override {}
  void error(std::string_view, std::string_view, std::string_view) override {}
};

struct Reaction {
  const char* name;
  std::vector<std::string> taps;
  // The boxes that must show whole; and the page under them, at its top or scrolled to its end.
  std::vector<std::string> whole;
  const char* page;
  // Only at its top: what the first screen shows.
  bool at_top = false;
  // On a device that keeps no save.
  bool saves_fail = false;
};

const Reaction reactions[] = {
    // Help and search head the first screen, with or without details and a notice above them.
    {"TheFirstScreen", {}, {"main_help_button", "main_search_button"}, "main_menu", true},
    {"TheFirstScreenWithADueDate",
     {"pregnancy_add_button", "picker_save_button", "pregnancy_undo_close_button"},
     {"main_help_button", "main_search_button"},
     "main_menu",
     true},
    {"AfterSave",
     {"pregnancy_add_button", "picker_save_button"},
     {"pregnancy_undo_bar", "pregnancy_undo_button", "pregnancy_undo_close_button"},
     "main_menu"},
    {"AfterForget",
     {"pregnancy_add_button", "picker_save_button", "main_about_button", "side_forget_button",
      "forget_yes_button"},
     {"side_forget_done_bar", "side_forget_done_close_button"},
     "side_menu_page"},
    {"TheForgetPrompt",
     {"pregnancy_add_button", "picker_save_button", "main_about_button", "side_forget_button"},
     {"forget_keep_button", "forget_yes_button"},
     "side_menu_page"},
    {"AnEndedPregnancyNotKept",
     {"pregnancy_add_button", "picker_save_button", "pregnancy_ended_link", "ended_keep_button"},
     {"ended_problem", "ended_problem_close_button"},
     "ended_body",
     false,
     true},
};

struct Size {
  int width, height;
};
const Size sizes[] = {{360, 640}, {320, 480}, {640, 360}, {1280, 800}};
const float text_scales[] = {1, 1.5f, 2};

// Within a hundredth of a pixel, as the edges are sums of floats.
bool inside(const draw::Rect& box, const draw::Rect& area) {
  constexpr float slack = 0.01f;
  return box.x >= area.x - slack && box.y >= area.y - slack &&
         box.x + box.w <= area.x + area.w + slack && box.y + box.h <= area.y + area.h + slack;
}

// Every box of `ids` on `screen` shows whole inside `page`, under nothing opaque.
void expect_whole(const draw::Screen& screen, const draw::Rect& page,
                  const std::vector<std::string>& ids) {
  const std::vector<bool> hidden = draw::hidden_under_opaque(screen);
  for (const std::string& id : ids) {
    const draw::Box* box = screen.find(id);
    ASSERT_NE(box, nullptr) << id;
    EXPECT_TRUE(inside(box->rect, box->clip)) << id << " is cut off";
    EXPECT_TRUE(inside(box->rect, page)) << id << " is not above the banner";
    EXPECT_FALSE(hidden[static_cast<std::size_t>(box - screen.boxes.data())]) << id;
  }
}

TEST(FeedbackInView, ShowsWholeAboveTheBannerAtEverySizeAndTextScale) {
  using namespace std::chrono;
  draw::Resources resources(1, std::nullopt);
  const draw::AdPreview ads{steps::bottom_banner.placement, false};
  for (const Reaction& reaction : reactions) {
    QuietLog log;
    scene::Engine engine(log);
    scene::FixedClock clock{2027y / March / 5d};
    scene::MemoryStore store;
    store.accepts_saves = !reaction.saves_fail;
    engine.set_clock(clock);
    engine.set_store(store);
    draw::Looks looks;
    const scenefile::SceneDesc desc =
        scenefile::load_scene(GUIDE_SOURCE_DIR "/content/guide.yaml", engine);
    front::attach_looks(desc, engine.scene(), looks);
    engine.run_frame();
    for (const std::string& tap : reaction.taps) {
      engine.click(*engine.scene().find(tap));
      engine.run_frame();
    }
    const scene::NodeHandle page_node = *engine.scene().find(reaction.page);
    for (const Size& size : sizes) {
      const draw::Rect page = draw::page_area(ads, {0, 0, float(size.width), float(size.height)});
      for (float text_scale : text_scales) {
        for (float offset : {0.0f, reaction.at_top ? 0.0f : 100000.0f}) {
          SCOPED_TRACE(std::string(reaction.name) + " at " + std::to_string(size.width) + "x" +
                       std::to_string(size.height) + ", text scale " + std::to_string(text_scale) +
                       (offset > 0 ? ", the page scrolled to its end" : ", the page at its top"));
          const draw::Viewport viewport{size.width, size.height, 1, text_scale};
          expect_whole(draw::lay_out(engine.scene(), front::buttons_of(engine), looks, viewport,
                                     resources, {{page_node, offset}}, ads),
                       page, reaction.whole);
        }
      }
    }
  }
}

}  // namespace
