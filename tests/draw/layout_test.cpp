// Layout of each container kind, sizes, text placement, scrolling and clipping, and the ad
// strip, on metrics that make every figure exact.
#include "draw/layout.hpp"

#include <gtest/gtest.h>

#include "tests/draw/layout_fixture.hpp"

namespace {

using draw::Rect;
using testing_support::LayoutTest;

// One scene and the rectangles expected from it, in window coordinates. `nodes` is only the list
// under a scene file's `nodes:` key and must begin with a newline, since the test puts that key
// directly in front of it. `boxes` need not name each node: those left out go unchecked, as with
// the hidden node in the last case.
struct Case {
  const char* name;
  const char* nodes;
  std::vector<std::pair<const char*, Rect>> boxes;
};

// Every node has a fill so that it is a box; the root fills the 360 x 640 window.
const Case cases[] = {
    {"column with padding, gap and an aligned fixed width",
     R"(
  - id: root
    look: {fill: "#ffffff", padding: [10, 20], gap: 5, align: center}
    children:
      - {id: a, look: {fill: "#000000", height: 20}}
      - {id: b, look: {fill: "#000000", height: 30, width: 100}}
      - {id: c, look: {fill: "#000000", text: "x", text_size: 10, line_spacing: 1.0}}
)",
     {{"root", {0, 0, 360, 640}},
      {"a", {20, 10, 320, 20}},
      {"b", {130, 35, 100, 30}},
      {"c", {20, 70, 320, 10}}}},
    {"a content width keeps the children to the middle of a wider box, and not a narrower one",
     R"(
  - id: root
    look: {fill: "#ffffff", padding: 10, content_width: 200}
    children:
      - {id: a, look: {fill: "#000000", height: 20}}
      - id: narrow
        look: {fill: "#000000", width: 150, padding: 5, content_width: 200}
        children:
          - {id: b, look: {fill: "#000000", height: 10}}
)",
     {{"root", {0, 0, 360, 640}},
      {"a", {80, 10, 200, 20}},
      {"narrow", {80, 30, 150, 20}},
      {"b", {85, 35, 140, 10}}}},
    {"row: fixed widths kept, the others share the rest, cells stretched",
     R"(
  - id: root
    look: {fill: "#ffffff"}
    children:
      - id: strip
        look: {layout: row, gap: 10, height: 50, fill: "#000000"}
        children:
          - {id: f, look: {fill: "#000000", width: 100}}
          - {id: g, look: {fill: "#000000"}}
          - {id: h, look: {fill: "#000000", height: 20}}
)",
     {{"strip", {0, 0, 360, 50}},
      {"f", {0, 0, 100, 50}},
      {"g", {110, 0, 120, 50}},
      {"h", {240, 0, 120, 20}}}},
    {"row without a height is as tall as its tallest child",
     R"(
  - id: root
    look: {fill: "#ffffff"}
    children:
      - id: strip
        look: {layout: row, fill: "#000000", padding: 4}
        children:
          - {id: f, look: {fill: "#000000", height: 30}}
          - {id: g, look: {fill: "#000000"}}
)",
     {{"strip", {0, 0, 360, 38}}, {"f", {4, 4, 176, 30}}, {"g", {180, 4, 176, 30}}}},
    {"grid: equal columns, rows as tall as their tallest cell",
     R"(
  - id: root
    look: {fill: "#ffffff"}
    children:
      - id: cells
        look: {layout: grid, columns: 3, gap: 6, fill: "#000000"}
        children:
          - {id: g1, look: {fill: "#000000", text: "x", text_size: 10, line_spacing: 1.0}}
          - {id: g2, look: {fill: "#000000", height: 40}}
          - {id: g3, look: {fill: "#000000"}}
          - {id: g4, look: {fill: "#000000", text: "y", text_size: 10, line_spacing: 1.0}}
)",
     {{"cells", {0, 0, 360, 56}},
      {"g1", {0, 0, 116, 40}},
      {"g2", {122, 0, 116, 40}},
      {"g3", {244, 0, 116, 40}},
      {"g4", {0, 46, 116, 10}}}},
    {"overlay: a child fills it, a fixed-size child sits centred",
     R"(
  - id: root
    look: {layout: overlay, align: center, justify: center, fill: "#ffffff"}
    children:
      - {id: scrim, look: {fill: "#00000080"}}
      - {id: dialog, look: {fill: "#ffffff", width: 200, height: 100}}
)",
     {{"scrim", {0, 0, 360, 640}}, {"dialog", {80, 270, 200, 100}}}},
    {"grow: a child of a column of definite height takes what the others leave",
     R"(
  - id: root
    look: {fill: "#ffffff", gap: 10}
    children:
      - {id: header, look: {fill: "#000000", height: 100}}
      - {id: body, look: {fill: "#000000", grow: true}}
      - {id: footer, look: {fill: "#000000", height: 40}}
)",
     {{"header", {0, 0, 360, 100}}, {"body", {0, 110, 360, 480}}, {"footer", {0, 600, 360, 40}}}},
    {"justify: a column's children at its end, a row's fixed children centred",
     R"(
  - id: root
    look: {fill: "#ffffff", justify: end}
    children:
      - id: strip
        look: {layout: row, justify: center, height: 40, fill: "#000000"}
        children:
          - {id: left, look: {fill: "#000000", width: 100}}
          - {id: right, look: {fill: "#000000", width: 100}}
)",
     {{"strip", {0, 600, 360, 40}}, {"left", {80, 600, 100, 40}}, {"right", {180, 600, 100, 40}}}},
    {"hidden nodes take no room",
     R"(
  - id: root
    look: {fill: "#ffffff"}
    children:
      - {id: gone, shown: false, look: {fill: "#000000", height: 100}}
      - {id: kept, look: {fill: "#000000", height: 20}}
)",
     {{"kept", {0, 0, 360, 20}}}},
};

// Joins the layout fixture to a table row. Googletest builds a new fixture for each row, so no
// engine, looks or scroll state carries over between scenes.
class Containers : public LayoutTest, public ::testing::WithParamInterface<Case> {};

// Rectangles are compared exactly, which the round metrics allow. In the row case 360 - 100 - 2 *
// 10 leaves 240, so g and h get 120 each; in the grid (360 - 2 * 6) / 3 gives columns of 116; in
// the grow case the body gets 640 - 100 - 40 - 2 * 10 = 480. A box missing from the screen makes
// box() throw, which fails the row.
TEST_P(Containers, PlaceBoxes) {
  load(std::string("nodes:") + GetParam().nodes);
  draw::Screen screen = lay();
  for (const auto& [id, rect] : GetParam().boxes) EXPECT_EQ(box(screen, id).rect, rect) << id;
}

// Test names may hold only letters, digits and underscores, so the index stands in for the
// descriptive case name, which has spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Layout, Containers, ::testing::ValuesIn(cases),
                         [](const auto& test) { return "case" + std::to_string(test.index); });

// Root and plain draw nothing and take no taps, so they must be absent although their children are
// listed. Tap is kept for its click handler alone and bordered for its border alone.
TEST_F(LayoutTest, ListsOnlyBoxesThatDrawOrTakeTapsParentsFirst) {
  load(R"(
nodes:
  - id: root
    children:
      - id: plain
        children:
          - {id: filled, look: {fill: "#000000", height: 10}}
      - id: tap
        on_click: ads.ShowInstantiate
        children:
          - {id: label, look: {text: "go"}}
      - {id: bordered, look: {border: 1, height: 10}}
controllers:
  - {class: admob_mannager, id: ads, node: root}
)");
  draw::Screen screen = lay();
  std::vector<std::string> ids;
  for (const draw::Box& b : screen.boxes) ids.push_back(b.id);
  // The whole list is compared, so an extra box or a changed order fails too. Order matters
  // because boxes refer to each other by their index in it.
  EXPECT_EQ(ids, (std::vector<std::string>{"filled", "tap", "label", "bordered"}));
  // Code that reads a box's look must therefore expect null here.
  EXPECT_EQ(box(screen, "tap").look, nullptr) << "a button without a look is still a box";
  // The label has no handler of its own; `button` holds the index of the box that takes its taps,
  // here its parent.
  EXPECT_EQ(box(screen, "label").button, index(screen, "tap"));
  EXPECT_FALSE(box(screen, "filled").button);
}

// At a text scale of 2, text of size 10 is measured at 20, so each character is 10 wide. Padding
// and fixed widths are not scaled.
TEST_F(LayoutTest, PlacesTextLinesByAlignAndScale) {
  viewport.text_scale = 2;
  // Inside a raw string the bullet's escape is not decoded by C++; it reaches the scene file as
  // written and is decoded there, as YAML does in double quotes.
  load(R"(
nodes:
  - id: root
    children:
      - {id: right, look: {text: "ab cd", text_size: 10, text_align: right, width: 40,
                           padding: 5, line_spacing: 1.5}}
      - {id: centre, look: {text: "abc", text_size: 10, text_align: center}}
      - {id: bullet, look: {text: "\u2022 ab cd ef", text_size: 10, width: 80}}
)");
  draw::Screen screen = lay();
  const draw::Box& right = box(screen, "right");
  EXPECT_EQ(right.text_size, 20);
  // The line's height at the scaled size, and the room between lines of the style's own size.
  EXPECT_EQ(right.line_height, 20 + 10 * 0.5f);
  // The width of 40 less 5 of padding on each side leaves 30. The five characters of "ab cd" need
  // 50, so the text breaks into two lines of 25 each, 50 in all; with the padding the box is 60
  // tall.
  EXPECT_EQ(right.content, (Rect{5, 5, 30, 50}));
  ASSERT_EQ(right.lines.size(), 2u);
  // Each line is 20 wide in a content width of 30, so right alignment starts it at 10, measured
  // from the content box and not from the window.
  EXPECT_EQ(right.lines[0], (draw::TextLine{"ab", 10, 0, 20}));
  EXPECT_EQ(right.lines[1], (draw::TextLine{"cd", 10, 25, 20}));
  EXPECT_EQ(right.rect.h, 60);
  const draw::Box& centre = box(screen, "centre");
  ASSERT_EQ(centre.lines.size(), 1u);
  EXPECT_EQ(centre.lines[0].x, (360 - 30) / 2.0f);
  const draw::Box& bullet = box(screen, "bullet");
  ASSERT_EQ(bullet.lines.size(), 2u);
  // Seven characters make 70, which fits in 80, while adding " ef" would need 100. The bullet
  // counts as one character though it is three bytes in UTF-8. The next line starts at 20, the
  // width of the bullet and its space.
  EXPECT_EQ(bullet.lines[0], (draw::TextLine{"\u2022 ab cd", 0, 0, 70}));
  EXPECT_EQ(bullet.lines[1], (draw::TextLine{"ef", 20, 24, 20})) << "hangs under the words";
}

// The wide image is halved to the 360 available, and its height with it, from 360 to 180. The
// small one is not enlarged.
TEST_F(LayoutTest, ImageFitsTheWidthAtMostItsNaturalSize) {
  measure.images = {{"wide.png", {720, 360}}, {"small.png", {100, 50}}};
  // Looks set in code, since a scene file's images must exist.
  load("nodes:\n  - id: root\n    children:\n      - id: wide\n      - id: small\n");
  // The path must match a key in `measure.images`; one that is not there measures as an empty
  // size.
  auto image = [](const char* path) {
    auto l = std::make_shared<look::Look>();
    l->image = path;
    return l;
  };
  // Must follow load(), since node() dereferences the engine's lookup and the nodes do not exist
  // before it.
  looks.set(node("wide"), image("wide.png"));
  looks.set(node("small"), image("small.png"));
  draw::Screen screen = lay();
  EXPECT_EQ(box(screen, "wide").rect, (Rect{0, 0, 360, 180}));
  EXPECT_EQ(box(screen, "small").rect, (Rect{0, 180, 360, 50}));
  // The box spans the column while the picture keeps its own width in the middle: (360 - 100) / 2
  // = 130.
  EXPECT_EQ(box(screen, "small").content, (Rect{130, 180, 100, 50}));
}

// Unscrolled, top starts at 0, list at 400, bottom at 600 and loose at 1000. List holds 300 of
// items in a height of 200, so it scrolls by itself inside the page; loose has no height and so
// nothing to scroll.
constexpr const char* long_page = R"(
nodes:
  - id: page
    look: {scroll: true, fill: "#ffffff"}
    children:
      - {id: top, look: {fill: "#000000", height: 400}}
      - id: list
        look: {scroll: true, height: 200}
        children:
          - {id: item0, look: {fill: "#000000", height: 100}}
          - {id: item1, look: {fill: "#000000", height: 100}}
          - {id: item2, look: {fill: "#000000", height: 100}}
      - {id: bottom, look: {fill: "#000000", height: 400}}
      - id: loose
        look: {scroll: true, fill: "#000000"}
        children:
          - {id: tall, look: {fill: "#000000", height: 300}}
)";

// The asked offset goes in as given and the box reports the one used: below zero becomes 0, and
// past the end becomes 1300 - 640 = 660.
TEST_F(LayoutTest, ScrollOffsetsAreClampedToTheContent) {
  load(long_page);
  // 400 + 200 + 400 + 300 = 1300 in a 640 window.
  struct {
    float asked, got;
  } offsets[] = {{-50, 0}, {100, 100}, {5000, 660}};
  for (auto [asked, got] : offsets) {
    draw::Screen screen = lay({{node("page"), asked}});
    const draw::Box& page = box(screen, "page");
    EXPECT_EQ(page.scroll_offset, got) << asked;
    EXPECT_EQ(page.scroll_max, 660);
    EXPECT_EQ(page.rect, (Rect{0, 0, 360, 640})) << "the scroller itself stays";
    // Content moves up by the clamped offset, not by the one asked for.
    EXPECT_EQ(box(screen, "top").rect.y, -got);
  }
}

TEST_F(LayoutTest, ScrollersClipTheirContent) {
  load(long_page);
  draw::Screen screen = lay({{node("page"), 300}, {node("list"), 50}});
  // The list lies at 400 - 300 = 100 on the window and shows 100..300.
  EXPECT_EQ(box(screen, "list").rect, (Rect{0, 100, 360, 200}));
  EXPECT_EQ(box(screen, "list").scroll_max, 100);
  // The item's rectangle is where it would lie unclipped: 100 - 50 = 50, up to 150. Only 100 to
  // 150 is inside the list, which the clip on the next line gives. Item2 lies at 250 to 350 and is
  // cut at 300 in the same way.
  EXPECT_EQ(box(screen, "item0").rect, (Rect{0, 50, 360, 100}));
  EXPECT_EQ(box(screen, "item0").clip, (Rect{0, 100, 360, 50}));
  EXPECT_EQ(box(screen, "item1").clip, (Rect{0, 150, 360, 100}));
  EXPECT_EQ(box(screen, "item2").clip, (Rect{0, 250, 360, 50}));
  EXPECT_EQ(box(screen, "top").clip, (Rect{0, 0, 360, 100}));
  // Tall starts at 1000 - 300 = 700, past the window's 640. Its box is still listed, with an empty
  // clip.
  EXPECT_TRUE(box(screen, "tall").clip.empty()) << "scrolled out of view below";
  EXPECT_EQ(box(screen, "item1").scroller, index(screen, "list"));
  EXPECT_EQ(box(screen, "top").scroller, index(screen, "page"));
  // The list lies within the page, so both cover this point; the inner scroller wins.
  EXPECT_EQ(screen.scroller_at(10, 200), index(screen, "list"));
  EXPECT_EQ(screen.scroller_at(10, 50), index(screen, "page"));
}

TEST_F(LayoutTest, ScrollWithoutADefiniteHeightIsAsTallAsItsContent) {
  load(long_page);
  draw::Screen screen = lay();
  const draw::Box& loose = box(screen, "loose");
  EXPECT_EQ(loose.rect.h, 300);
  EXPECT_EQ(loose.scroll_max, 0);
  // A scroller's own `scroller` is the one around it, not itself.
  EXPECT_EQ(loose.scroller, index(screen, "page"));
}

// A full-screen box deep in a scrolled column covers the whole page above the banner's strip,
// its parent's header included, takes no room in its parent and catches the taps over it.
TEST_F(LayoutTest, AFullScreenBoxCoversThePageWhereverItSits) {
  load(R"(
nodes:
  - id: root
    look: {fill: "#ffffff"}
    children:
      - {id: header, on_click: ads.ShowInstantiate, look: {fill: "#000000", height: 56}}
      - id: body
        look: {fill: "#ffffff", grow: true, scroll: true, padding: 10}
        children:
          - {id: index, look: {fill: "#000000", height: 900}}
          - id: page
            look: {fill: "#eeeeee", full_screen: true, padding: 8}
            children:
              - {id: page_header, look: {fill: "#000000", height: 40}}
controllers:
  - {class: admob_mannager, id: ads, node: root}
)");
  draw::AdPreview ads;
  ads.banner = scene::BannerPlacement{320, 50, 8, 5};
  // The scroll offset shows that the full-screen page does not move with the body that holds it.
  draw::Screen screen = lay({{node("body"), 100}}, ads);
  // The banner's 50 and its margin of 5 take 55 from the window: 640 - 55 = 585.
  EXPECT_EQ(box(screen, "page").rect, (Rect{0, 0, 360, 585}));
  EXPECT_EQ(box(screen, "page").clip, (Rect{0, 0, 360, 585}));
  EXPECT_EQ(box(screen, "page_header").rect, (Rect{8, 8, 344, 40}));
  // Content is the index's 900 plus 10 of padding above and below; the body's height is what the
  // header leaves, 585 - 56 = 529. The result is 391.
  EXPECT_EQ(box(screen, "body").scroll_max, 900 + 20 - (585 - 56)) << "the page takes no room";
  EXPECT_GT(index(screen, "page"), index(screen, "index")) << "drawn over its siblings";
  // The point is inside the header, which has a handler, but the page lies over it and has none,
  // so no button is found.
  EXPECT_EQ(screen.button_at(10, 20), std::nullopt) << "the header's button lies under it";
}

// Both strips are 50 + 5 = 55 tall. At the bottom the banner starts at 640 - 55 = 585 and the
// margin lies below it; at the top the margin comes first and the root starts at 55. The margin
// does not shift it sideways: position 7 puts it at x 0.
TEST_F(LayoutTest, BannerReservesItsStripAndSitsByItsPositionsColumn) {
  load("nodes:\n  - {id: root, look: {fill: \"#ffffff\"}}\n");
  struct {
    int position;
    Rect root, banner;
  } placements[] = {
      {8, {0, 0, 360, 585}, {20, 585, 320, 50}},
      {7, {0, 0, 360, 585}, {0, 585, 320, 50}},
      {9, {0, 0, 360, 585}, {40, 585, 320, 50}},
      {2, {0, 55, 360, 585}, {20, 5, 320, 50}},
  };
  for (const auto& c : placements) {
    draw::AdPreview ads;
    ads.banner = scene::BannerPlacement{320, 50, c.position, 5};
    draw::Screen screen = lay({}, ads);
    EXPECT_EQ(box(screen, "root").rect, c.root) << c.position;
    const draw::Box& banner = box(screen, "ads.banner");
    EXPECT_EQ(banner.rect, c.banner) << c.position;
    EXPECT_EQ(banner.ad, draw::AdPart::banner);
  }
  // The reference from box() points into the screen, so using a temporary one works only within
  // this single expression.
  EXPECT_EQ(box(lay(), "root").rect, (Rect{0, 0, 360, 640})) << "no strip before a request";
}

}  // namespace
