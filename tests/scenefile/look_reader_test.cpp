/*
 * Feeds short YAML scenes to the reader and checks the looks that come out as well as the errors
 * that stop it. For a good look, the row's text is appended to a shared prefix, and the result is
 * compared with a default look that the row's function has changed, both turned into text by
 * describe. Bad looks and tables must throw a SceneError that names the line and column at fault,
 * so a change to the prefix's lines or indentation moves the expected positions. The image tests
 * write files to a temporary folder, because image paths are judged against the scene file's
 * folder.
 */
#include "scenefile/look_reader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "scenefile/scene_file.hpp"
#include "support/temp_dir.hpp"

namespace {

using look::Align;
using look::Arrange;
using look::Colour;
using look::Look;

// Every value of a look on one line each, so that a mismatch shows which one differs.
std::string describe(const Look& l) {
  // The good-look test compares nothing but this text, so a value of Look takes part only if it is
  // printed here. Floats print with the stream's default six significant digits, and a finer
  // difference would not show.
  std::ostringstream out;
  // The casts to int make the channels print as numbers even if their type is a character type.
  auto colour = [](const Colour& c) {
    std::ostringstream s;
    s << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
    return s.str();
  };
  out << "arrange " << int(l.arrange) << "\ncolumns " << l.columns << "\npadding " << l.padding.top
      << " " << l.padding.right << " " << l.padding.bottom << " " << l.padding.left << "\ngap "
      << l.gap << "\nalign " << int(l.align) << "\njustify " << int(l.justify) << "\nwidth "
      << l.width.value_or(-1) << "\nheight " << l.height.value_or(-1) << "\ncontent_width "
      << l.content_width.value_or(-1) << "\ngrow " << l.grow << "\nscroll " << l.scroll
      << "\nfull_screen " << l.full_screen << "\nfill " << (l.fill ? colour(*l.fill) : "none")
      << "\nborder " << l.border << " " << colour(l.border_colour) << "\nradius " << l.radius
      << "\ntext " << l.text.value_or("<none>") << "\nstyle " << l.style.size << " "
      << int(l.style.weight) << " " << colour(l.style.colour) << " " << int(l.style.align) << " "
      << l.style.line_spacing << " " << l.style.max_scale << " heading " << l.style.heading
      << "\nimage " << l.image.value_or("<none>") << " decorative " << l.decorative << "\nlabel "
      << l.label.value_or("<none>") << "\nlist " << l.list << "\nback " << l.back
      << "\nhelp_box " << l.help_box << "\nfit " << l.fit << "\n";
  // A look without a chart adds nothing here, so a chart on one side alone shows up as extra
  // lines.
  if (l.chart) {
    const look::Chart& c = *l.chart;
    out << "chart " << int(c.kind) << " values";
    for (double v : c.values) out << " " << v;
    out << " labels";
    for (const std::string& s : c.labels) out << " " << s;
    // The first "highlight" is the index of a value, with -1 for none since indexes start at 0.
    // The second is a colour.
    out << " highlight " << (c.highlight ? int(*c.highlight) : -1) << " x " << c.x_label << " y "
        << c.y_label << " colour " << colour(c.colour) << " highlight "
        << colour(c.highlight_colour) << " height " << c.height << "\n";
  }
  return out.str();
}

// The tables the looks below name; the look is on line 6, its value from column 11.
const std::string prefix =
    "colours: {accent: \"#1d5f8c\", page: \"#fbfaf7\"}\n"
    "styles:\n"
    "  heading: {size: 24, weight: bold, colour: accent, line_spacing: 1.25}\n"
    "nodes:\n"
    "  - id: n\n"
    "    look: ";

// Must stay equal to the colour named accent in the prefix above, which the rows refer to by name.
const Colour accent{0x1d, 0x5f, 0x8c, 255};

// The function sets just what the row should change. Whatever it leaves alone is thereby expected
// to keep its default, so a key that spilled into another value would fail the row.
struct GoodLook {
  const char* look;
  std::function<void(Look&)> expect;  // applied to a default look
};

// The first row's empty map still makes a look, one equal to the default. Where a row gives a key
// that its function does not set, such as "align: stretch" or "justify: start", the row pins that
// value as the default.
const GoodLook good_looks[] = {
    {"{}", [](Look&) {}},
    {"{layout: grid, columns: 12, gap: 0.5, align: center, justify: end}",
     [](Look& l) {
       l.arrange = Arrange::grid;
       // 12 is the largest number of columns accepted; 13 is refused among the bad looks.
       l.columns = 12;
       l.gap = 0.5f;
       l.align = Align::center;
       l.justify = Align::end;
     }},
    {"{layout: overlay, align: stretch, justify: start}",
     [](Look& l) { l.arrange = Arrange::overlay; }},
    {"{layout: row, width: 1, height: 10000, content_width: 640, grow: true, scroll: yes}",
     [](Look& l) {
       // The width of 1 and the height of 10000 are the two ends of the accepted range. "yes"
       // counts as true, just as "true" does.
       l.arrange = Arrange::row;
       l.width = 1;
       l.height = 10000;
       l.content_width = 640;
       l.grow = true;
       l.scroll = true;
     }},
    {"{full_screen: true}", [](Look& l) { l.full_screen = true; }},
    {"{help_box: true, back: false, fit: true}",
     [](Look& l) {
       // "back: false" equals the default and needs no line here. "back: true" could not be tested
       // with this prefix, whose node has no on_click.
       l.help_box = true;
       l.fit = true;
     }},
    {"{padding: 7}",
     [](Look& l) {
       // A single number applies to the four sides.
       l.padding = {7, 7, 7, 7};
     }},
    {"{padding: [14, 16]}",
     [](Look& l) {
       // Two numbers are vertical, then horizontal: 14 for top and bottom, 16 for right and left.
       l.padding = {14, 16, 14, 16};
     }},
    {"{padding: [1, 2, 3, 0]}",
     [](Look& l) {
       // Four numbers run clockwise from the top: top 1, right 2, bottom 3, left 0.
       l.padding = {1, 2, 3, 0};
     }},
    {"{fill: page, border: 2, border_colour: \"#10203040\", radius: 12}",
     [](Look& l) {
       // "page" is looked up in the prefix's colours, and its six digits give an alpha of 255. The
       // border's eight digits carry their own alpha, 0x40.
       l.fill = Colour{0xfb, 0xfa, 0xf7, 255};
       l.border = 2;
       l.border_colour = {0x10, 0x20, 0x30, 0x40};
       l.radius = 12;
     }},
    {"{fill: \"#FFffFF\", label: Close}",
     [](Look& l) {
       // Hex digits may mix upper and lower case.
       l.fill = Colour{255, 255, 255, 255};
       l.label = "Close";
     }},
    {"{text: \"\"}", [](Look& l) { l.text = ""; }},
    // The defaults, then the style, then the look's own overrides.
    {"{text: Hi, style: heading}",
     [](Look& l) {
       l.text = "Hi";
       // In order: size, weight, colour, alignment and line spacing. The style "heading" sets no
       // alignment, so left is the default coming through.
       l.style = {24, look::Weight::bold, accent, look::TextAlign::left, 1.25f};
     }},
    {"{text: Hi, style: heading, text_size: 6, text_weight: medium, text_colour: \"#000000\", "
     "text_align: right, line_spacing: 3}",
     [](Look& l) {
       l.text = "Hi";
       // The look overrides each of the five values, so nothing of the style remains. The size of
       // 6 is the lowest allowed, and the line spacing of 3 the highest.
       l.style = {6, look::Weight::medium, {0, 0, 0, 255}, look::TextAlign::right, 3};
     }},
    {"{text: Hi, style: heading, text_max_scale: 1.25}",
     [](Look& l) {
       l.text = "Hi";
       // The first 1.25 is the line spacing from the style, the second the look's own maximum
       // scale.
       l.style = {24, look::Weight::bold, accent, look::TextAlign::left, 1.25f, 1.25f};
     }},
    {"{text: Hi, heading: 3}",
     [](Look& l) {
       l.text = "Hi";
       // The key "heading" takes a level. It is separate from the style that the prefix happens to
       // call "heading", so size and weight stay at their defaults.
       l.style.heading = 3;
     }},
    {"{text: Hi, heading: 0, list: true}",
     [](Look& l) {
       // Level 0 means no heading and equals the default, so there is nothing to set for it.
       l.text = "Hi";
       l.list = true;
     }},
    {"{text: Hi, text_align: center, text_size: 96}",
     [](Look& l) {
       l.text = "Hi";
       l.style.align = look::TextAlign::center;
       l.style.size = 96;
     }},
    {"{chart: {type: line, values: [-1, 0.5, 2e3]}}",
     [](Look& l) {
       // The row names no colours, so the reader fills in the predefined chart colours. They have
       // to match the defaults of look::Chart for this row to pass.
       l.chart = look::Chart{};
       l.chart->kind = look::Chart::Kind::line;
       l.chart->values = {-1, 0.5, 2000};
     }},
    {"{chart: {type: bars, values: [1, 2], labels: [\"4\", five], highlight: 1, x_label: Week, "
     "y_label: cm, colour: accent, highlight_colour: \"#000000\", height: 90}}",
     [](Look& l) {
       l.chart = look::Chart{};
       // The kind is left as it is although the row says "bars", which makes bars the default
       // kind.
       l.chart->values = {1, 2};
       // The quoted "4" is kept as a text, and the unquoted word is taken as one too.
       l.chart->labels = {"4", "five"};
       // An index counted from 0, so this marks the second value, 2.
       l.chart->highlight = 1;
       l.chart->x_label = "Week";
       l.chart->y_label = "cm";
       l.chart->colour = accent;
       l.chart->highlight_colour = {0, 0, 0, 255};
       l.chart->height = 90;
     }},
};

TEST(LookReader, ReadsEveryKeyIntoTheLook) {
  for (const GoodLook& good : good_looks) {
    SCOPED_TRACE(good.look);
    scenefile::SceneDesc desc = scenefile::read_scene_text(prefix + good.look + "\n", "s.yaml");
    // Both checks stop the test before the node is indexed and its look followed.
    ASSERT_EQ(desc.nodes.size(), 1u);
    ASSERT_TRUE(desc.nodes[0].look);
    Look expected;
    good.expect(expected);
    EXPECT_EQ(describe(*desc.nodes[0].look), describe(expected));
    // The mark points at the look's value, not at its key: "    look: " takes ten characters, so
    // the map opens at column 11.
    EXPECT_EQ(desc.nodes[0].look_mark.line, 6);
    EXPECT_EQ(desc.nodes[0].look_mark.column, 11);
  }
}

TEST(LookReader, NodesWithoutALookHaveNone) {
  // The second node writes its look as ~, YAML's null, which counts the same as leaving the key
  // out.
  scenefile::SceneDesc desc =
      scenefile::read_scene_text("nodes:\n  - id: a\n  - id: b\n    look: ~\n", "s.yaml");
  ASSERT_EQ(desc.nodes.size(), 2u);
  EXPECT_FALSE(desc.nodes[0].look);
  EXPECT_FALSE(desc.nodes[1].look);
}

TEST(LookReader, TablesAfterTheNodesAreResolvedToo) {
  // The look uses a colour and a style defined further down, and the style uses a colour defined
  // after itself. Names can therefore be resolved only once the tables have been read, whatever
  // their order in the file.
  scenefile::SceneDesc desc = scenefile::read_scene_text(
      "nodes:\n  - id: a\n    look: {fill: accent, text: x, style: body}\n"
      "styles: {body: {colour: accent}}\ncolours: {accent: \"#1d5f8c\"}\n",
      "s.yaml");
  ASSERT_TRUE(desc.nodes[0].look);
  EXPECT_EQ(desc.nodes[0].look->fill, accent);
  EXPECT_EQ(desc.nodes[0].look->style.colour, accent);
  // The style sets a colour but no size, so the default of 16 remains.
  EXPECT_EQ(desc.nodes[0].look->style.size, 16);
}

TEST(LookReader, TextHoldsAtMost64KiB) {
  // A text of exactly the limit must still pass, and one byte more must not. The limit is tried
  // with text: and then exceeded with label:, which shares it.
  const std::string at_limit(scenefile::max_text_bytes, 'a');
  scenefile::SceneDesc desc = scenefile::read_scene_text(
      "nodes:\n  - id: a\n    look: {text: " + at_limit + "}\n", "s.yaml");
  EXPECT_EQ(desc.nodes[0].look->text->size(), scenefile::max_text_bytes);
  try {
    scenefile::read_scene_text("nodes:\n  - id: a\n    look: {label: " + at_limit + "b}\n",
                               "s.yaml");
    ADD_FAILURE() << "read";
  } catch (const scenefile::SceneError& e) {
    // Compares the whole message, which spells out the limit of 65536; changing max_text_bytes
    // means changing it here as well.
    EXPECT_STREQ(e.what(), "s.yaml:3:19: label holds at most 65536 bytes");
  }
}

// Looks that must be refused, with the place and the reason expected.
struct BadLook {
  const char* look;  // on line 6 after the prefix
  // Counts from 1 and includes the ten characters before the look. In "{columns: 13}" the brace is
  // at column 11, the key starts at 12 and the value at 21.
  int column;
  // May be a part of the message, as it is searched for after the position has been checked.
  const char* message;
};

// The column tells what is blamed. A bad value is marked itself, also inside a list: the x of
// "{padding: [1, x]}" is at 25, while a list of the wrong length is marked at its bracket, 21. An
// unknown key is marked at the key, and a key missing from a chart at the chart's map, as there is
// nothing else to point at. A number in quotes is refused as a text, and .nan is refused although
// YAML has it as a number.
const BadLook bad_looks[] = {
    {"{layout: colum}", 20, "layout takes column, row, grid or overlay, not 'colum'"},
    {"{colour: red}", 12,
     "unknown key 'colour' in a look (keys: layout, columns, padding, gap, width, height, "
     "content_width, grow, "
     "align, justify, scroll, fill, border, border_colour, radius, text, style, text_size, "
     "text_weight, text_colour, text_align, line_spacing, image, chart, label, text_max_scale, "
     "full_screen, link, heading, decorative, list, back, help_box, fit, dark_image)"},
    {"[row]", 11, "a look must be a map"},
    {"{columns: 13}", 21, "columns takes a whole number from 1 to 12, not '13'"},
    {"{columns: 1.5}", 21, "columns takes a whole number from 1 to 12, not '1.5'"},
    {"{gap: -1}", 17, "gap takes a number from 0 to 10000, not '-1'"},
    {"{border: 10001}", 20, "border takes a number from 0 to 10000, not '10001'"},
    {"{radius: \"4\"}", 20, "radius takes a number from 0 to 10000, not '4'"},
    {"{radius: .nan}", 20, "radius takes a number from 0 to 10000, not '.nan'"},
    {"{width: 0}", 19, "width takes a number from 1 to 10000, not '0'"},
    {"{content_width: -5}", 27, "content_width takes a number from 1 to 10000, not '-5'"},
    {"{height: [1]}", 20, "height takes a number from 1 to 10000, not a list of 1"},
    {"{padding: [1, 2, 3]}", 21,
     "padding takes N, [V, H] or [TOP, RIGHT, BOTTOM, LEFT], each from 0 to 10000, not a list of "
     "3"},
    {"{padding: [1, x]}", 25, "padding takes a number from 0 to 10000, not 'x'"},
    {"{grow: maybe}", 18, "grow takes true or false, not 'maybe'"},
    {"{justify: stretch}", 21, "justify takes start, center or end, not 'stretch'"},
    {"{align: middle}", 19, "align takes start, center, end or stretch, not 'middle'"},
    {"{fill: \"#12345\"}", 18,
     "fill takes \"#rrggbb\", \"#rrggbbaa\" or a name from colours:, not '#12345'"},
    {"{fill: \"#12345g\"}", 18,
     "fill takes \"#rrggbb\", \"#rrggbbaa\" or a name from colours:, not '#12345g'"},
    {"{border_colour: accnt}", 27,
     "unknown colour 'accnt': border_colour takes \"#rrggbb\", \"#rrggbbaa\" or a name from "
     "colours:"},
    {"{fill: }", 18,
     "fill takes \"#rrggbb\", \"#rrggbbaa\" or a name from colours:, not nothing (quote the # "
     "forms: YAML reads # as a comment)"},
    {"{text: x, style: headin}", 28, "unknown style 'headin': style takes a name from styles:"},
    {"{text: [a]}", 18, "text takes a text, not a list"},
    {"{text_size: 5}", 23, "text_size takes a number from 6 to 96, not '5'"},
    {"{text_weight: heavy}", 25, "text_weight takes regular, medium or bold, not 'heavy'"},
    {"{text_align: justify}", 24, "text_align takes left, center or right, not 'justify'"},
    {"{line_spacing: 0.9}", 26, "line_spacing takes a number from 1.0 to 3.0, not '0.9'"},
    {"{text_max_scale: 2.5}", 28, "text_max_scale takes a number from 1.0 to 2.0, not '2.5'"},
    {"{full_screen: 1}", 25, "full_screen takes true or false, not '1'"},
    {"{text: a, heading: 7}", 30, "heading takes a whole number from 0 (no heading) to 6, not '7'"},
    {"{heading: 2}", 21, "heading marks a text as a heading, and this look has no text"},
    {"{text: a, decorative: true}", 33,
     "decorative marks an image that a reader need not hear of, and this look has none"},
    {"{list: 1}", 18, "list takes true or false, not '1'"},
    {"{back: 1}", 18, "back takes true or false, not '1'"},
    {"{dark_image: x.png}", 24, "dark_image takes the place of an image, and the look has none"},
    {"{back: true}", 18,
     "back marks a button for the back key to tap, but node 'n' has no on_click"},
    {"{help_box: yes please}", 22, "help_box takes true or false, not 'yes please'"},
    {"{text: a, chart: {type: bars, values: [1]}}", 21,
     "a look has at most one of text, image and chart, not both text and chart"},
    {"{chart: {values: [1]}}", 19, "a chart needs a type: bars or line"},
    {"{chart: {type: pie, values: [1]}}", 26, "type takes bars or line, not 'pie'"},
    {"{chart: {type: bars}}", 19, "a chart needs values: a list of 1 to 200 numbers"},
    {"{chart: {type: bars, values: []}}", 40,
     "values takes a list of 1 to 200 numbers, not a list of 0"},
    {"{chart: {type: bars, values: [1, a]}}", 44, "a chart value takes a number, not 'a'"},
    {"{chart: {type: bars, values: [1, 2], labels: [a]}}", 56,
     "labels takes one label a value: 2 values, 1 labels"},
    {"{chart: {type: bars, values: [1, 2], highlight: 2}}", 59,
     "highlight takes the index of a value, a whole number from 0 to 1, not '2'"},
    {"{chart: {type: bars, values: [1], height: 0}}", 53,
     "height takes a number from 1 to 10000, not '0'"},
    {"{chart: {type: bars, values: [1], kind: x}}", 45, "unknown key 'kind' in a chart"},
};

TEST(LookReader, RejectsABadLookAtTheOffendingValue) {
  for (const BadLook& bad : bad_looks) {
    SCOPED_TRACE(bad.look);
    try {
      scenefile::read_scene_text(prefix + bad.look + "\n", "s.yaml");
      ADD_FAILURE() << "read";
    } catch (const scenefile::SceneError& e) {
      const std::string place = "s.yaml:6:" + std::to_string(bad.column) + ": ";
      const std::string what = e.what();
      // The place must open the message, whereas the reason may stand anywhere in it.
      EXPECT_TRUE(what.starts_with(place)) << what;
      EXPECT_NE(what.find(bad.message), std::string::npos) << what;
    }
  }
}

// The back key taps a marked button, so the mark is refused where there is nothing to tap, or
// where a tap would open a link.
TEST(LookReader, TheBackMarkTakesAButtonWithoutALink) {
  // The shared prefix will not do here, since its node has no on_click. No controller "hub" is
  // declared, and the reader accepts that: it does not check here that the click's target exists.
  const std::string button = "nodes:\n  - id: up\n    on_click: hub.Back\n    look: ";
  EXPECT_TRUE(scenefile::read_scene_text(button + "{back: true}\n", "s.yaml").nodes[0].look->back);
  try {
    scenefile::read_scene_text(button + "{back: true, link: \"tel:999\"}\n", "s.yaml");
    ADD_FAILURE() << "read";
  } catch (const scenefile::SceneError& e) {
    // The position is that of the value of back:, not of the link that conflicts with it.
    EXPECT_STREQ(e.what(),
                 "s.yaml:4:18: back marks a button for the back key to tap, not a link, but node "
                 "'up' has a link");
  }
}

TEST(LookReader, TheValuesOfAChartLimitTo200) {
  std::string values = "1";
  // Starts at 1 because the string already holds one value, so the loop brings it to exactly 200.
  for (int i = 1; i < 200; ++i) values += ", 1";
  const std::string scene = "nodes:\n  - id: a\n    look: {chart: {type: bars, values: [";
  EXPECT_EQ(scenefile::read_scene_text(scene + values + "]}}\n", "s.yaml")
                .nodes[0]
                .look->chart->values.size(),
            200u);
  // One more value makes 201, the first count past the limit.
  EXPECT_THROW(scenefile::read_scene_text(scene + values + ", 1]}}\n", "s.yaml"),
               scenefile::SceneError);
}

// "what" names the row in a trace, "yaml" is a whole scene text, and "error" is how the message
// must begin, position included.
struct BadTable {
  const char* what;
  const char* yaml;
  const char* error;
};

// The rows also fix what may refer to what. A value under colours: or dark: must be a hex form, so
// colours cannot point at one another, while a style may name a colour. A key under dark: must be
// a name known from colours: or a hex form. Bad keys are marked at the key and bad values at the
// value, as in the second row, where the second "a" stands at column 28.
const BadTable bad_tables[] = {
    {"colour name not an id", "colours: {\"a b\": \"#000000\"}\n",
     "s.yaml:1:11: colour name 'a b' must be letters, digits, '_' and '-' only"},
    {"named colour in colours:", "colours: {a: \"#000000\", b: a}\n",
     "s.yaml:1:28: a colour under colours: takes \"#rrggbb\" or \"#rrggbbaa\", not 'a'"},
    {"colours: a list", "colours: [a]\n", "s.yaml:1:10: colours must be a map"},
    {"style not a map", "styles: {body: 16}\n", "s.yaml:1:16: a style must be a map"},
    {"unknown style key", "styles: {body: {font: x}}\n",
     "s.yaml:1:17: unknown key 'font' in a style (keys: size, weight, colour, align, "
     "line_spacing, max_scale, heading)"},
    {"style heading out of range", "styles: {body: {heading: -1}}\n",
     "s.yaml:1:26: heading takes a whole number from 0 (no heading) to 6, not '-1'"},
    {"style size out of range", "styles: {body: {size: 97}}\n",
     "s.yaml:1:23: size takes a number from 6 to 96, not '97'"},
    {"style with an unknown colour", "styles: {body: {colour: ink}}\n",
     "s.yaml:1:25: unknown colour 'ink': colour takes \"#rrggbb\", \"#rrggbbaa\" or a name from "
     "colours:"},
    {"unknown top-level key", "colors: {}\n", "s.yaml:1:1: unknown key 'colors' in the scene file"},
    {"dark: a name that colours: lacks", "colours: {a: \"#000000\"}\ndark: {b: \"#ffffff\"}\n",
     "s.yaml:2:8: dark: takes names from colours: and \"#rrggbb\" forms, and 'b' is neither"},
    {"dark: a name for a value", "colours: {a: \"#000000\", b: \"#111111\"}\ndark: {a: b}\n",
     "s.yaml:2:11: a colour under dark: takes \"#rrggbb\" or \"#rrggbbaa\", not 'b'"},
    {"dark: a literal that is no colour", "dark: {\"#12345\": \"#ffffff\"}\n",
     "s.yaml:1:8: dark: takes names from colours: and \"#rrggbb\" forms, and '#12345' is neither"},
    {"dark: a list", "dark: [a]\n", "s.yaml:1:7: dark must be a map"},
};

TEST(LookReader, RejectsBadTables) {
  for (const BadTable& bad : bad_tables) {
    SCOPED_TRACE(bad.what);
    try {
      scenefile::read_scene_text(bad.yaml, "s.yaml");
      // Runs only if the reader accepted the bad table.
      ADD_FAILURE() << "read";
    } catch (const scenefile::SceneError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(bad.error)) << e.what();
    }
  }
}

// The night version of an image is the dark look's; the light look keeps the day's.
TEST(LookReader, TheDarkImageIsTheDarkLooks) {
  testing_support::TempDir dir;
  // The contents are no images, and the reader still accepts them: it needs the files to exist but
  // does not open them as pictures.
  dir.write("day.png", "not decoded here");
  dir.write("night.png", "not decoded here");
  // Read from a file rather than from a text, so that there is a folder in which to find the
  // images.
  scenefile::SceneDesc desc = scenefile::read_scene_file(dir.write(
      "s.yaml", "nodes:\n  - id: a\n    look: {image: day.png, dark_image: night.png}\n"));
  // No dark: table is given, so the dark image alone is enough to create a dark look.
  ASSERT_TRUE(desc.nodes[0].look && desc.nodes[0].dark_look);
  EXPECT_EQ(desc.nodes[0].look->image, (dir.path() / "day.png").string());
  EXPECT_EQ(desc.nodes[0].dark_look->image, (dir.path() / "night.png").string());
  // Column 40 is where "night.png" starts, after "dark_image: ". The night image has a mark of its
  // own, apart from the one for image:.
  EXPECT_EQ(desc.nodes[0].dark_image_mark.column, 40);
  try {
    // Overwrites the same scene file. The day image still exists, so the refusal must come from
    // the dark one.
    scenefile::read_scene_file(
        dir.write("s.yaml", "nodes:\n  - id: a\n    look: {image: day.png, dark_image: no.png}\n"));
    ADD_FAILURE() << "read";
  } catch (const scenefile::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("image 'no.png' not found beside the scene file"),
              std::string::npos)
        << e.what();
  }
}

TEST(LookReader, ImagesAreFilesBesideTheSceneFile) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.path() / "pics");
  dir.write("pics/baby.png", "not decoded here");
  const std::string scene = "nodes:\n  - id: a\n    look:\n      image: ";

  scenefile::SceneDesc desc =
      scenefile::read_scene_file(dir.write("s.yaml", scene + "./pics//baby.png\n"));
  ASSERT_TRUE(desc.nodes[0].look);
  // "./pics//baby.png" comes back joined to the folder and tidied, without the "./" and the
  // doubled slash.
  EXPECT_EQ(desc.nodes[0].look->image, (dir.path() / "pics/baby.png").string());
  EXPECT_EQ(desc.nodes[0].image_mark.line, 4);
  EXPECT_EQ(desc.nodes[0].image_mark.column, 14);
  // A block map starts at its first key, so the look's mark is on the line of "image:", not on
  // that of "look:".
  EXPECT_EQ(desc.nodes[0].look_mark.line, 4);
  EXPECT_EQ(desc.nodes[0].look_mark.column, 7);

  // Existing is not enough. "pics" exists but is a folder, the absolute path leads to a real image
  // inside the folder, and the path with ".." would end at that image too; the three are refused
  // all the same.
  const struct {
    std::string image, message;
  } bad[] = {
      {"baby.png", "image 'baby.png' not found beside the scene file"},
      {"pics", "image 'pics' not found beside the scene file"},
      {(dir.path() / "pics/baby.png").string(),
       "image takes a path relative to the scene file's folder, not the absolute '" +
           (dir.path() / "pics/baby.png").string() + "'"},
      {"pics/../pics/baby.png",
       "image 'pics/../pics/baby.png' leaves the scene file's folder: '..' is not allowed"},
      {"\"\"", "image takes a file name relative to the scene file's folder, not ''"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.image);
    const std::string path = dir.write("s.yaml", scene + b.image + "\n");
    try {
      scenefile::read_scene_file(path);
      ADD_FAILURE() << "read";
    } catch (const scenefile::SceneError& e) {
      // The whole message is compared, including the path of the scene file as it was given to the
      // reader.
      EXPECT_EQ(std::string(e.what()), path + ":4:14: " + b.message);
    }
  }
}

TEST(LookReader, ADecorativeImageTakesNoLabel) {
  testing_support::TempDir dir;
  dir.write("dot.png", "not decoded here");
  // Left open so that the first read closes the map at once and the second adds a label before
  // closing it.
  const std::string scene = "nodes:\n  - id: a\n    look: {image: dot.png, decorative: true";
  EXPECT_TRUE(
      scenefile::read_scene_file(dir.write("s.yaml", scene + "}\n")).nodes[0].look->decorative);
  const std::string path = dir.write("s.yaml", scene + ", label: A dot}\n");
  try {
    scenefile::read_scene_file(path);
    ADD_FAILURE() << "read";
  } catch (const scenefile::SceneError& e) {
    // The error points at the value of decorative:, column 40, and not at the label that conflicts
    // with it.
    EXPECT_EQ(std::string(e.what()),
              path + ":3:40: a decorative image says nothing to a reader: it takes no label");
  }
}

// Links are followed inside the scene's folder only: one that leads out is refused with the same
// message whether or not a file is there, so that a scene cannot find out what exists outside.
TEST(LookReader, LinksLeadingOutOfTheFolderAreRefused) {
  testing_support::TempDir dir;
  namespace fs = std::filesystem;
  // The scene gets a folder one level down, so that "outside" is a real neighbour beyond it and
  // still goes away with the temporary folder.
  const fs::path scenes = dir.path() / "scenes";
  fs::create_directories(scenes / "pics");
  fs::create_directories(dir.path() / "outside");
  dir.write("outside/secret.png", "outside");
  dir.write("scenes/pics/baby.png", "inside");
  // The targets come in pairs, one that exists and one that does not, first as absolute paths and
  // then as relative ones. Both of a pair must give the same kind of message.
  fs::create_symlink(dir.path() / "outside/secret.png", scenes / "escape.png");
  fs::create_symlink(dir.path() / "outside/none.png", scenes / "dangling.png");
  // A relative target counts from the folder that holds the link, so "../outside" leads from
  // scenes to its neighbour.
  fs::create_symlink("../outside/secret.png", scenes / "up.png");
  fs::create_symlink("../outside/none.png", scenes / "up_dangling.png");
  fs::create_symlink(dir.path() / "outside", scenes / "linked_folder");
  // Passes through "pics" inside the folder before it climbs two levels, and so still ends in
  // "outside".
  fs::create_symlink("pics/../../outside", scenes / "linked_up");
  fs::create_symlink("pics/baby.png", scenes / "near.png");
  // An absolute target is accepted when it ends inside the folder: what counts is where the link
  // leads, not how it is written.
  fs::create_symlink(scenes / "pics", scenes / "same_pics");
  // A link to a link, which must be followed twice to reach pics/baby.png.
  fs::create_symlink("near.png", scenes / "near_again.png");
  // These two point at each other, so following them reaches no file. That is reported as not
  // found rather than as leaving the folder.
  fs::create_symlink("loop_b.png", scenes / "loop_a.png");
  fs::create_symlink("loop_a.png", scenes / "loop_b.png");
  const std::string scene = "nodes:\n  - id: a\n    look:\n      image: ";
  // Starts with the quote that closes the image's name in the message.
  const std::string leaves = "' leaves the scene file's folder";
  // A row fills in either the message of a refusal or the resolved path, relative to the scene's
  // folder, and leaves the other empty.
  const struct {
    std::string image, message, resolved;
  } cases[] = {
      {"escape.png", "image 'escape.png" + leaves, ""},
      {"dangling.png", "image 'dangling.png" + leaves, ""},
      {"up.png", "image 'up.png" + leaves, ""},
      {"up_dangling.png", "image 'up_dangling.png" + leaves, ""},
      {"linked_folder/secret.png", "image 'linked_folder/secret.png" + leaves, ""},
      {"linked_folder/none.png", "image 'linked_folder/none.png" + leaves, ""},
      {"linked_up/secret.png", "image 'linked_up/secret.png" + leaves, ""},
      {"loop_a.png", "image 'loop_a.png' not found beside the scene file", ""},
      {"near.png", "", "pics/baby.png"},
      {"near_again.png", "", "pics/baby.png"},
      {"same_pics/baby.png", "", "pics/baby.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    const std::string path = (scenes / "s.yaml").string();
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the reader opens it. Opening it again for the next row replaces the old text.
    std::ofstream(path) << scene + c.image + "\n";
    try {
      scenefile::SceneDesc desc = scenefile::read_scene_file(path);
      // When a row expects a refusal, its message is not empty, so getting this far fails the
      // test.
      EXPECT_EQ(c.message, "") << "read";
      // The look holds the path with its links followed: "near_again.png" comes out as
      // pics/baby.png in the scene's folder.
      EXPECT_EQ(desc.nodes[0].look->image, (scenes / c.resolved).string());
    } catch (const scenefile::SceneError& e) {
      // Rows that should be read have an empty message, which cannot equal this text, so an
      // unexpected refusal fails here.
      EXPECT_EQ(std::string(e.what()), path + ":4:14: " + c.message);
    }
  }
}

}  // namespace
