// What a reader who cannot see the screen finds on it: roles and names from the looks, in drawing
// order; nothing of what an opaque page covers; only the dialog while its scrim is up; the
// content of a scrolling box below the fold too; lists; and the mirror's JSON of it.
#include "draw/reading.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/ad_preview.hpp"
#include "tests/draw/layout_fixture.hpp"
#include "window/mirror_json.hpp"

namespace {

using testing_support::LayoutTest;

// The three roots are drawn in this order, so `cover` and `prompt`, both hidden at first, lie over
// `page` once a test shows them. `not_title` has the same style as `title` and sets `heading: 0`
// over it, which shows that a look's own value beats the style's. The order of the nodes matters:
// the tests below refer to entries of the reading by index.
constexpr const char* scene = R"(
styles:
  title: {size: 20, heading: 1}
nodes:
  - id: page
    look: {fill: "#ffffff", padding: 16, gap: 8, scroll: true}
    children:
      - {id: title, look: {text: "Week 12", style: title}}
      - {id: not_title, look: {text: "Not a heading", style: title, heading: 0}}
      - id: open_button
        on_click: ads.ShowVideo
        look: {fill: "#1d5f8c", height: 48, gap: 4}
        children:
          - {id: open_icon, look: {image: dot.png, decorative: true}}
          - {id: open_text, look: {text: "Open", style: title}}
      - {id: next_button, on_click: ads.ShowVideo, look: {text: "›", height: 48, label: "Next: Week 13"}}
      - {id: growth, look: {chart: {type: bars, values: [1, 2]}, label: "Lengths by week"}}
      - id: help_list
        look: {list: true, gap: 4}
        children:
          - {id: help_1, look: {text: "• Bleeding: call 999."}}
          - {id: help_2, look: {text: "• Pain: call 111."}}
      - {id: call, look: {text: "Call 999", height: 48, link: "tel:999"}}
      - {id: far_below, look: {text: "Below the fold", height: 2000}}
      - {id: last, look: {text: "Last words"}}
  - id: cover
    shown: false
    look: {fill: "#fbfaf7"}
    children:
      - {id: cover_title, look: {text: "Covering page", style: title}}
  - id: prompt
    shown: false
    look: {fill: "#1f293399", layout: overlay, justify: center}
    children:
      - id: card
        look: {fill: "#ffffff", radius: 16, padding: 20, gap: 12, height: 200}
        children:
          - {id: prompt_title, look: {text: "Leave the guide?", heading: 2}}
          - {id: stay_button, on_click: ads.ShowVideo, look: {text: "Stay", height: 48}}
controllers:
  - {class: admob_mannager, id: ads, node: page, fields: {banner_id: b, Instant_id: i}}
)";

class ReadingTest : public LayoutTest {
 protected:
  ReadingTest() {
    // The picture file is empty, so its 16 by 16 size is given to the measure by name. Both are in
    // place before `load`, because `open_icon` names the picture.
    dir.write("dot.png", "");
    measure.images["dot.png"] = {16, 16};
    load(scene);
  }

  // Takes the shown states from the scene as it is now and the boxes from `screen`, so `screen`
  // must have been laid out after the last change to the scene, and with the same `ads`. By
  // default there is neither banner nor interstitial.
  draw::Reading read(const draw::Screen& screen, const draw::AdPreview& ads = {}) {
    const draw::Rect window{0, 0, screen.width, screen.height};
    return draw::read_screen(screen, engine.scene(), looks, draw::page_area(ads, window));
  }

  // "role id" of each node, a text's words or a label after a colon.
  static std::vector<std::string> listed(const draw::Reading& reading) {
    std::vector<std::string> out;
    for (const draw::ReadNode& node : reading.nodes) {
      std::string line = std::string(role(node.role)) + " " + node.id;
      if (node.level) line += " h" + std::to_string(node.level);
      if (!node.text.empty()) line += ": " + node.text;
      if (node.label) line += ": [" + *node.label + "]";
      // `parent` is an index into `reading.nodes`, not an id. A button and the text in it may
      // share one id, so a line such as "text call: Call 999 in call" is a text inside the link of
      // the same node.
      if (node.parent) line += " in " + reading.nodes[*node.parent].id;
      out.push_back(line);
    }
    return out;
  }

  static const char* role(draw::ReadRole role) {
    using R = draw::ReadRole;
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a role is added. The "?" below is reached only by a value that is none of them.
    switch (role) {
      case R::text:
        return "text";
      case R::heading:
        return "heading";
      case R::button:
        return "button";
      case R::link:
        return "link";
      case R::image:
        return "image";
      case R::list:
        return "list";
      case R::item:
        return "item";
      case R::scroller:
        return "scroller";
      case R::dialog:
        return "dialog";
    }
    return "?";
  }
};

// The whole list is compared, so a node that is missing, added or out of order fails the test. The
// indices used after it count from 0 in this list: 3 is `open_button`, 5 is `next_button` and 13
// is the link `call`.
TEST_F(ReadingTest, ReadsEveryRoleInDrawingOrderWithWhatItSays) {
  draw::Reading reading = read(lay());
  const std::vector<std::string> expected = {
      "scroller page",
      "heading title h1: Week 12 in page",
      "text not_title: Not a heading in page",
      "button open_button in page",
      // The button's own heading style is only its words; the decorative icon is not heard.
      "text open_text: Open in open_button",
      "button next_button: [Next: Week 13] in page",
      "text next_button: › in next_button",
      "image growth: [Lengths by week] in page",
      "list help_list in page",
      "item help_1 in help_list",
      "text help_1: • Bleeding: call 999. in help_1",
      "item help_2 in help_list",
      "text help_2: • Pain: call 111. in help_2",
      "link call in page",
      "text call: Call 999 in call",
      "text far_below: Below the fold in page",
      // Far below the fold, and still read.
      "text last: Last words in page",
  };
  EXPECT_EQ(listed(reading), expected);
  ASSERT_TRUE(reading.title);
  EXPECT_EQ(reading.nodes[*reading.title].id, "title");
  EXPECT_EQ(reading.nodes[13].link, "tel:999");
  // `open_button` has no label, so its name is gathered from the text inside it. `next_button` has
  // one, and it wins over its "›", which would say nothing when spoken.
  EXPECT_EQ(draw::spoken_name(reading, 3), "Open");
  EXPECT_EQ(draw::spoken_name(reading, 5), "Next: Week 13");
}

// The fill of `cover` has no alpha and the node is drawn after `page`, so everything of `page`
// drops out of the reading, its scroller included. `cover` itself does not scroll and adds no
// entry of its own; only its heading is left, without a parent.
TEST_F(ReadingTest, WhatAnOpaquePageCoversIsNotRead) {
  engine.scene().set_shown(node("cover"), true);
  draw::Reading reading = read(lay());
  EXPECT_EQ(listed(reading), (std::vector<std::string>{"heading cover_title h1: Covering page"}));
}

// The fill of `prompt` has alpha 99 in hex, 153 of 255, so the page still shows through it and yet
// must not be read. A banner is placed as well, to show that the dialog silences that too.
TEST_F(ReadingTest, WhileADialogIsUpOnlyTheDialogIsRead) {
  engine.scene().set_shown(node("prompt"), true);
  draw::AdPreview ads{scene::BannerPlacement{}, false};
  ads.banner->width = 320;
  ads.banner->height = 50;
  ads.banner->position = 8;
  draw::Screen screen = lay({}, ads);
  draw::Reading reading = read(screen, ads);
  EXPECT_EQ(listed(reading), (std::vector<std::string>{
                                 "dialog prompt",
                                 "heading prompt_title h2: Leave the guide? in prompt",
                                 "button stay_button in prompt",
                                 "text stay_button: Stay in stay_button",
                             }));
  ASSERT_TRUE(reading.title);
  // The title follows what is read: with the page's level 1 heading gone, the dialog's level 2
  // heading takes its place.
  EXPECT_EQ(reading.nodes[*reading.title].id, "prompt_title");

  // Without the dialog the banner is read as what it shows.
  engine.scene().set_shown(node("prompt"), false);
  // Hiding the prompt does not alter the screen laid out before, so a new one is needed here. The
  // banner is read last, after the page's own content.
  draw::Screen plain = lay({}, ads);
  EXPECT_EQ(listed(read(plain, ads)).back(), "text ads.banner: Test ad · banner 320×50");
}

// Nothing of the scene is read under the interstitial, although `page` is still shown. The
// preview's heading and text carry the same id as the dialog that holds them, and the close button
// has a label but no text.
TEST_F(ReadingTest, TheInterstitialIsADialogWithItsCloseButton) {
  draw::AdPreview ads{std::nullopt, true};
  draw::Reading reading = read(lay({}, ads), ads);
  EXPECT_EQ(listed(reading), (std::vector<std::string>{
                                 "dialog ads.interstitial",
                                 "heading ads.interstitial h1: Test ad in ads.interstitial",
                                 "text ads.interstitial: Interstitial preview in ads.interstitial",
                                 "button ads.close: [Close the ad] in ads.interstitial",
                             }));
}

TEST_F(ReadingTest, TheMirrorPlacesEachNodeInWhatPositionsIt) {
  draw::ScrollOffsets scroll{{node("page"), 100}};
  draw::Screen screen = lay(scroll);
  const std::string json = window::mirror_json(screen, read(screen), std::nullopt);
  // The page scrolled 100 down: its content keeps its own places; the scroller says how far.
  const draw::Box& title = box(screen, "title");
  // The box is in window coordinates: padding 16 less the scroll of 100 puts it at -84. The JSON
  // below keeps y at 16, the place within the scrolled content. Its width of 328 is the window's
  // 360 less 16 on each side.
  EXPECT_EQ(title.rect.y, 16 - 100);
  EXPECT_NE(json.find(R"({"role":"heading","id":"title","text":"Week 12","level":1,"parent":0,)"
                      R"("at":[16.0,16.0,328.0,28.0]})"),
            std::string::npos)
      << json;
  // The offset is written once, in the scroller's own entry, and the places of its children do not
  // include it.
  EXPECT_NE(json.find(R"("scroll":100.0)"), std::string::npos) << json;
  // A text inside a button lies relative to the button.
  EXPECT_NE(json.find(R"({"role":"text","id":"open_text","text":"Open","parent":3,"at":[0.0,4.0,)"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("link":"tel:999")"), std::string::npos);
  // `rfind` with position 0 can match only at the start, so this is a test for a prefix. The title
  // is index 1 because the scroller `page` takes index 0, and the focus is null because
  // `mirror_json` was given `std::nullopt`.
  EXPECT_EQ(json.rfind(R"({"title":1,"focus":null,"nodes":[)", 0), 0u);
}

// A text counts as words once it holds a letter or a digit, be it outside ASCII as in "Été" or
// after a sign as in "‹ Main menu". The empty string and a dash between spaces hold neither.
TEST(SaysWords, SignsAloneSayNothing) {
  for (const char* text : {"›", "‹", "•", "→", "×", "", " - "}) {
    EXPECT_FALSE(draw::says_words(text)) << text;
  }
  for (const char* text : {"Call 999", "1–2", "Été", "‹ Main menu"}) {
    EXPECT_TRUE(draw::says_words(text)) << text;
  }
}

}  // namespace
