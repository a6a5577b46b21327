// The looks warnings of `guide check` through the real binary, one fault a fixture and a clean
// one; and a page at text scale 2 where every text shows whole.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "checks/contrast.hpp"
#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "draw/resources.hpp"
#include "front/scene_looks.hpp"
#include "scene/engine.hpp"
#include "scenefile/scene_load.hpp"
#include "support/guide_run.hpp"
#include "tests/draw/layout_fixture.hpp"

namespace {

// The folder is compiled in from the source tree, so the fixtures do not depend on where the tests
// are run from.
const std::string data = GUIDE_SOURCE_DIR "/tests/a11y/data";

// The fixture is named without its folder, as the expected warnings begin with the bare name.
testing_support::GuideRun check(const std::string& file) {
  return testing_support::run_in(data, testing_support::guide_binary + " check " + file,
                                 "/dev/null", true);
}

// The whole output is compared, so an extra warning, a missing one or two in another order fail as
// well. A fixture with several faults has its warnings in the order of their lines: 8, 12 and 15
// for unheard.yaml.
TEST(LookCheck, EachFaultGivesExactlyItsWarning) {
  struct {
    const char* file;
    const char* warnings;
  } cases[] = {
      {"grey_text.yaml",
       "grey_text.yaml:9:15: warning: text of 'faint_note' has a contrast of 2.50:1 (#9aa5b1 on "
       "#ffffff), under 4.5:1\n"},
      {"small_button.yaml",
       "small_button.yaml:8:15: warning: button 'tiny_close' is 30x30 pixels, under 48x48\n"},
      {"narrow_box.yaml",
       "narrow_box.yaml:7:15: warning: text of 'narrow_label' does not fit at text scale 1: the "
       "word 'Breastfeeding' is 100 pixels wide, its box 60\n"},
      {"cut_off.yaml",
       "cut_off.yaml:8:15: warning: text of 'lost_note' is cut off at text scale 1: it runs 29.6 "
       "pixels past the bottom of what can show of it\n"},
      {"squeezed_scroller.yaml",
       "squeezed_scroller.yaml:8:15: warning: scrolling box 'body' is 25 pixels tall at text "
       "scale 1, under 48: too short to scroll what it holds\n"},
      {"image_button.yaml",
       "image_button.yaml:8:15: warning: button 'picture_button' has no text and no label\n"},
      {"faint_chart.yaml",
       "faint_chart.yaml:7:15: warning: chart of 'bars' has bars with a contrast of 1.75:1 "
       "(#9ab8d0 on #e3eef6), under 3.0:1\n"},
      {"dark_faults.yaml",
       "dark_faults.yaml:15:15: warning: text of 'note' has a contrast of 1.62:1 (#3a4450 on "
       "#1c2227), under 4.5:1 in the dark theme\n"
       "dark_faults.yaml:17:15: warning: chart of 'growth' has line with a contrast of 1.22:1 "
       "(#2a3139 on #1c2227), under 3.0:1 in the dark theme\n"},
      {"unheard.yaml",
       "unheard.yaml:8:15: warning: image 'photo' has no label and no decorative mark\n"
       "unheard.yaml:12:15: warning: chart of 'bars' has no label: a reader who cannot see it "
       "hears nothing of it\n"
       "unheard.yaml:15:15: warning: button 'next_button' has no label and no word a reader "
       "would hear: its text is '›'\n"},
      {"written_month.yaml",
       "written_month.yaml:8:15: warning: text that controller 'picker' may set on 'month' breaks "
       "inside a word in a window 320 wide: 'September' has a word 96 pixels wide, its box 80\n"},
      {"dark_icon.yaml",
       "dark_icon.yaml:18:19: warning: icon of 'topic_icon' has a contrast of 2.34:1 (#1d5f8c on "
       "#1c2227), under 3.0:1 in the dark theme\n"},
      {"clean.yaml", ""},
  };
  for (const auto& c : cases) {
    testing_support::GuideRun r = check(c.file);
    EXPECT_EQ(r.status, 0) << c.file << ": warnings never fail the check";
    EXPECT_EQ(r.out, c.warnings) << c.file;
  }
}

TEST(Contrast, FollowsWcagLuminanceAndBlendsOverWhatIsUnder) {
  const look::Colour black{0, 0, 0, 255}, white{255, 255, 255, 255};
  // The two ends of the scale: (1 + 0.05) / (0 + 0.05) is 21, and a colour on itself gives 1.
  EXPECT_DOUBLE_EQ(checks::contrast_ratio(black, white), 21);
  EXPECT_DOUBLE_EQ(checks::contrast_ratio(white, white), 1);
  // #767676 is the lightest grey that passes 4.5:1 on white.
  EXPECT_NEAR(checks::contrast_ratio({0x76, 0x76, 0x76, 255}, white), 4.54, 0.01);
  // One step lighter falls under 4.5. The tolerance of 0.01 keeps the two greys on opposite sides
  // of that limit: at least 4.53 for the one, at most 4.49 for the other.
  EXPECT_NEAR(checks::contrast_ratio({0x77, 0x77, 0x77, 255}, white), 4.48, 0.01);
  look::Colour half_black = checks::blend({0, 0, 0, 128}, white);
  // Black at alpha 128 leaves 127/255 of the white: 255 * 127 / 255 is 127, or 7f, in each
  // channel.
  EXPECT_EQ(checks::hex(half_black), "#7f7f7f");
  EXPECT_EQ(checks::blend({0x1d, 0x5f, 0x8c, 255}, white), (look::Colour{0x1d, 0x5f, 0x8c, 255}));
}

// The clean fixture at text scale 2, with the real font: every text box shows its lines inside
// what shows of it, and the fixed-height buttons grew to hold their larger text.
TEST(TextScale, AtTwiceTheSizeNothingOnThePageIsCutOff) {
  testing_support::SilentLog log;
  scene::Engine engine(log);
  draw::Looks looks;
  // Loading comes first, as add_looks and the search for 'page' below both work on the scene it
  // puts in the engine.
  scenefile::SceneDesc desc = scenefile::load_scene(data + "/clean.yaml", engine);
  draw::Resources resources(1, std::nullopt);
  front::add_looks(desc, engine.scene(), resources.images(), looks);
  // The last 2 is the text scale; the check of text_size against twice the style's size rests on
  // it.
  draw::Viewport viewport{360, 640, 1, 2};
  // Scrolled far enough down to bring the last note into view.
  draw::ScrollOffsets scroll{{*engine.scene().find("page"), 100000}};
  // Laid out unscrolled and then scrolled, so that boxes out of view in the first pass can be
  // measured in the second.
  for (const draw::ScrollOffsets& offsets : {draw::ScrollOffsets{}, scroll}) {
    draw::Screen screen = draw::lay_out(engine.scene(), front::buttons_of(engine), looks, viewport,
                                        resources, offsets, {});
    int whole = 0;
    for (const draw::Box& box : screen.boxes) {
      // Boxes without text or wholly out of view have nothing to measure, and front() and back()
      // below need at least one line.
      if (box.lines.empty() || box.clip.empty()) continue;
      const draw::Rect& clip = box.clip;
      float top = box.content.y + box.lines.front().y;
      float bottom = box.content.y + box.lines.back().y + box.line_height;
      EXPECT_EQ(box.text_size, box.look->style.size * 2) << box.id;
      const draw::Rect& r = box.rect;
      // A box that scrolling cuts through is no fault, so only those whole from top to bottom
      // within their clip, give or take 0.01 for rounding, have their lines checked. The text size
      // above is checked for partly hidden ones too.
      bool whole_box = r.y >= clip.y - 0.01f && r.y + r.h <= clip.y + clip.h + 0.01f;
      if (!whole_box) continue;  // partly scrolled away
      ++whole;
      EXPECT_GE(top, clip.y) << box.id;
      EXPECT_LE(bottom, clip.y + clip.h + 0.01f) << box.id;
      for (const draw::TextLine& line : box.lines) {
        EXPECT_GE(box.content.x + line.x, clip.x - 0.01f) << box.id << ": " << line.text;
        EXPECT_LE(box.content.x + line.x + line.width, clip.x + clip.w + 0.01f)
            << box.id << ": " << line.text;
      }
    }
    // Without this a pass in which each box was skipped would succeed having checked no line.
    EXPECT_GE(whole, 1);
  }
  draw::Screen top =
      draw::lay_out(engine.scene(), front::buttons_of(engine), looks, viewport, resources, {}, {});
  // Both heights must be greater than 56, not equal to it. The results of find are used directly,
  // so clean.yaml has to keep boxes named go_button and header.
  EXPECT_GT(top.find("go_button")->rect.h, 56) << "its fixed height is a least height";
  EXPECT_GT(top.find("header")->rect.h, 56);
}

}  // namespace
