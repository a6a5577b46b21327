/*
 * Turns the colour tables, text styles, looks and charts of a scene's YAML into the look
 * structures that nodes carry, failing with a message at the value that breaks a rule. read_tables
 * has to run first, since it fills the tables that window and read_look search. A look is read
 * once for the light theme; when something met on the way has a dark counterpart, themed_ is
 * raised and the same YAML is read again with reading_dark_ on, giving a second look. Both flags
 * are shared state that const methods change, so their resets matter as much as their sets. The
 * free helpers check single values and word the messages.
 */
#include "scenefile/look_reader.hpp"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "look/link.hpp"
#include "scenefile/inside_folder.hpp"
#include "scenefile/scene_file.hpp"

namespace scenefile {
namespace {

using Kind = YamlValue::Kind;

// A value as a message names it: "not 'colum'", "not a list of 3".
std::string shown(const YamlValue& value) {
  switch (value.kind) {
    case Kind::null:
      return "nothing";
    case Kind::sequence:
      return "a list of " + std::to_string(value.items().size());
    case Kind::map:
      return "a map";
    // A scalar leaves the switch to be quoted below, shortened by excerpt so that a long text does
    // not swamp the message.
    case Kind::scalar:
      break;
  }
  std::string quoted = "'";
  quoted += excerpt(value.text());
  return quoted += "'";
}

// Joins the three parts into one sentence, such as "columns takes a whole number from 1 to 12, not
// 'many'". Callers carry on as if the value were good after this call, so it must not return,
// which holds because fail throws.
[[noreturn]] void reject(const YamlReader& r, const YamlValue& value, std::string_view key,
                         std::string_view allowed) {
  r.fail(value, std::string(key) + " takes " + std::string(allowed) + ", not " + shown(value));
}

// Both ends belong to the range. `allowed` is the wording put in messages, so it has to change
// together with low and high; it is a bare pointer, and the text behind it must outlive the Range.
struct Range {
  double low, high;
  bool whole;
  const char* allowed;
};
// Zero is a valid gap, border or radius, so this range starts at 0, while the one for widths and
// heights starts at 1.
constexpr Range length{0, 10000, false, "a number from 0 to 10000"};
constexpr Range size{1, 10000, false, "a number from 1 to 10000"};
constexpr Range columns{1, 12, true, "a whole number from 1 to 12"};
constexpr Range text_size{6, 96, false, "a number from 6 to 96"};
constexpr Range line_spacing{1, 3, false, "a number from 1.0 to 3.0"};
constexpr Range max_scale{1, 2, false, "a number from 1.0 to 2.0"};
constexpr Range heading_level{0, 6, true, "a whole number from 0 (no heading) to 6"};

// A plain scalar that is a finite number; a quoted one is a text.
std::optional<double> number_in(const YamlValue& value) {
  // The plain test keeps "12" in quotes from passing as the number 12.
  if (value.kind != Kind::scalar || !value.plain) return std::nullopt;
  const char* end = value.text().data() + value.text().size();
  double d = 0;
  auto [stop, error] = std::from_chars(value.text().data(), end, d);
  // from_chars stops at the first character it cannot use, so comparing stop with the end refuses
  // "12px". It also parses "inf" and "nan", which the last test turns away; the range checks in
  // number() therefore never meet a NaN, which would slip through both comparisons.
  if (error != std::errc() || stop != end || !std::isfinite(d)) return std::nullopt;
  return d;
}

double number(const YamlReader& r, const YamlValue& value, std::string_view key, Range range) {
  std::optional<double> d = number_in(value);
  // A whole range compares the value with its floor: 3.0 passes as 3, while 2.5 differs from 2 and
  // is refused.
  if (!d || *d < range.low || *d > range.high || (range.whole && *d != std::floor(*d))) {
    reject(r, value, key, range.allowed);
  }
  return *d;
}

bool flag(const YamlReader& r, const YamlValue& value, std::string_view key) {
  std::optional<bool> b;
  // A quoted "true" is a text, as with numbers, and leaves b unset.
  if (value.kind == Kind::scalar && value.plain) b = yaml_bool(value.text());
  if (!b) reject(r, value, key, "true or false");
  return *b;
}

// Maps a scalar to the value paired with it in `words`, matching exactly and with case. Quoted or
// plain makes no difference here. The function ends in reject, which does not return, so no value
// is needed after the loop.
template <class T>
T word(const YamlReader& r, const YamlValue& value, std::string_view key,
       std::initializer_list<std::pair<std::string_view, T>> words) {
  if (value.kind == Kind::scalar) {
    for (const auto& [name, result] : words) {
      if (value.text() == name) return result;
    }
  }
  std::string allowed;
  std::size_t i = 0;
  for (const auto& [name, result] : words) {
    // Builds the list for the message: nothing before the first word, " or " before the last, ", "
    // between. With three words, i = 0, 1, 2 gives "regular, medium or bold".
    allowed += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + std::string(name);
    ++i;
  }
  reject(r, value, key, allowed);
}

std::string text(const YamlReader& r, const YamlValue& value, std::string_view key) {
  if (value.kind != Kind::scalar) reject(r, value, key, "a text");
  // The limit counts bytes of the encoded text, not characters, so a text with accents reaches it
  // sooner.
  if (value.text().size() > max_text_bytes) {
    r.fail(value, std::string(key) + " holds at most " + std::to_string(max_text_bytes) + " bytes");
  }
  return std::string(value.text());
}

// Accepts one number for the four sides, or a list of two or four. Items are checked one by one,
// so a bad one is reported at its own place in the file.
look::Edges edges(const YamlReader& r, const YamlValue& value, std::string_view key) {
  constexpr const char* allowed = "N, [V, H] or [TOP, RIGHT, BOTTOM, LEFT], each from 0 to 10000";
  if (value.kind == Kind::scalar) {
    float n = static_cast<float>(number(r, value, key, length));
    return {n, n, n, n};
  }
  if (value.kind != Kind::sequence || (value.items().size() != 2 && value.items().size() != 4)) {
    reject(r, value, key, allowed);
  }
  std::vector<float> n;
  for (const YamlValue& item : value.items()) {
    n.push_back(static_cast<float>(number(r, item, key, length)));
  }
  // Two numbers are vertical then horizontal, and the result runs top, right, bottom, left: [8,
  // 16] becomes 8, 16, 8, 16.
  if (n.size() == 2) return {n[0], n[1], n[0], n[1]};
  return {n[0], n[1], n[2], n[3]};
}

// "#rrggbb" or "#rrggbbaa".
std::optional<look::Colour> hex_colour(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 255, so the short form is opaque; the long form overwrites it with its fourth
  // pair.
  std::uint8_t parts[4] = {0, 0, 0, 255};
  // i steps over the digits after the '#'. A text of 7 characters gives i = 0, 2, 4 and fills
  // three parts; one of 9 also gives i = 6, the alpha.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const char* first = text.data() + 1 + i;
    auto [stop, error] = std::from_chars(first, first + 2, parts[i / 2], 16);
    // A pair such as "1g" parses as 1 and stops after one digit without an error, so the stop
    // position has to be checked as well.
    if (error != std::errc() || stop != first + 2) return std::nullopt;
  }
  return look::Colour{parts[0], parts[1], parts[2], parts[3]};
}

// Every scene has these; colours: may redefine them and dark: override them. The chart's are
// the colours of a chart that names none of its own.
const std::pair<std::string_view, look::Colour> predefined_colours[] = {
    {"window", {0xff, 0xff, 0xff, 255}},          {"chart", {0x5a, 0x8a, 0xb0, 255}},
    {"chart_highlight", {0x1d, 0x5f, 0x8c, 255}}, {"chart_text", {0x52, 0x60, 0x6d, 255}},
    {"chart_axis", {0x9a, 0xa5, 0xb1, 255}},      {"chart_grid", {0xc9, 0xd3, 0xdc, 255}},
};

// One key per colour, alpha included: "#1d5f8c" gives 0x1d5f8cff, the same as "#1d5f8cff". The
// parts are widened first because a byte would be promoted to a signed int, where a shift by 24
// can reach the sign bit.
std::uint32_t packed(look::Colour c) {
  return std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a;
}

constexpr const char* colour_forms = "\"#rrggbb\", \"#rrggbbaa\" or a name from colours:";

void check_name(const YamlReader& r, const YamlValue& key, std::string_view what) {
  if (!valid_id(key.text())) {
    r.fail(key, std::string(what) + " '" + excerpt(key.text()) +
                    "' must be letters, digits, '_' and '-' only");
  }
}

}  // namespace

LookReader::LookReader(const std::string& file) : YamlReader(file) {
  folder_ = std::filesystem::path(file).parent_path();
  // A bare file name has an empty parent path; "." gives the image lookups a folder to start from.
  if (folder_.empty()) folder_ = ".";
}

// The order of the three tables is fixed: dark: is checked against the names in colours_, and
// styles: looks up both. An absent table and one left empty are treated alike.
void LookReader::read_tables(const YamlValue* colours, const YamlValue* dark,
                             const YamlValue* styles) {
  // The predefined names go in first, so that a scene's own entry replaces the value, and named()
  // can count on finding them even in a scene with no colours: table.
  for (const auto& [name, value] : predefined_colours) colours_.emplace(name, value);
  auto read_colours = [&](const YamlValue& table, std::string_view what, auto&& store) {
    for (const auto& [key, value] : entries(table, what).list()) {
      // The dark set may also restate a literal colour.
      if (what != "dark" || !key->text().starts_with('#')) check_name(*this, *key, "colour name");
      // A table entry must be a literal colour. Names are not looked up here, so one entry cannot
      // refer to another and their order within a table does not matter.
      std::optional<look::Colour> c;
      if (value->kind == Kind::scalar) c = hex_colour(value->text());
      if (!c) {
        reject(*this, *value, "a colour under " + std::string(what) + ":",
               "\"#rrggbb\" or \"#rrggbbaa\"");
      }
      store(*key, *c);
    }
  };
  if (colours && colours->kind != Kind::null) {
    read_colours(*colours, "colours", [&](const YamlValue& key, look::Colour c) {
      colours_.insert_or_assign(std::string(key.text()), c);
    });
  }
  if (dark && dark->kind != Kind::null) {
    read_colours(*dark, "dark", [&](const YamlValue& key, look::Colour c) {
      // A dark key is either a literal, stored by its packed value so that it matches however the
      // colour is spelled, or a name that already exists. A malformed form such as "#12" skipped
      // the name check above and ends up in the failure below.
      if (std::optional<look::Colour> literal = hex_colour(key.text())) {
        dark_literals_.insert_or_assign(packed(*literal), c);
      } else if (!colours_.contains(key.text())) {
        fail(key, "dark: takes names from colours: and \"#rrggbb\" forms, and '" +
                      excerpt(key.text()) + "' is neither");
      } else {
        dark_colours_.insert_or_assign(std::string(key.text()), c);
      }
    });
  }
  if (styles && styles->kind != Kind::null) {
    const Entries table = entries(*styles, "styles");
    for (const auto& [key, value] : table.list()) {
      check_name(*this, *key, "style name");
      Entries e =
          entries(*value, "a style",
                  {"size", "weight", "colour", "align", "line_spacing", "max_scale", "heading"});
      const TextKeys keys{"size",         "weight",    "colour", "align",
                          "line_spacing", "max_scale", "heading"};
      // Each style starts from the defaults of TextStyle; styles do not build on one another.
      look::TextStyle style;
      // Cleared for each style, or one with a dark colour would make the styles after it look
      // themed too.
      themed_ = false;
      read_text_style(e, keys, style);
      styles_.insert_or_assign(std::string(key->text()), style);
      if (!themed_) continue;
      // The second reading differs from the first just in the colours it resolves. The flag must
      // drop back to false afterwards, or the next style's light version would be read with dark
      // colours.
      reading_dark_ = true;
      look::TextStyle dark_style;
      read_text_style(e, keys, dark_style);
      reading_dark_ = false;
      dark_styles_.insert_or_assign(std::string(key->text()), dark_style);
    }
  }
}

// Needs read_tables to have run, because named() expects "window" in the table. It may leave
// themed_ raised, which does no harm, as read_look clears the flag before relying on it.
look::Colour LookReader::window(look::Theme theme) const {
  reading_dark_ = theme == look::Theme::dark;
  look::Colour c = named("window");
  reading_dark_ = false;
  // Nothing lies under the window to show through it.
  c.a = 255;
  return c;
}

// The name must be in colours_: the result of the last find is used without a check. colour()
// tests this first, and the other callers pass predefined names.
look::Colour LookReader::named(std::string_view name) const {
  if (auto dark = dark_colours_.find(name); dark != dark_colours_.end()) {
    // Raised in the light reading too, though the light colour is returned: this is how the caller
    // learns that a dark reading is needed.
    themed_ = true;
    if (reading_dark_) return dark->second;
  }
  return colours_.find(name)->second;
}

// Changes just the fields whose keys are present, so what the caller put in `style` serves as the
// base. The key names come from `keys` because the same settings are called "weight" in a style
// and "text_weight" in a look.
void LookReader::read_text_style(const Entries& e, const TextKeys& keys,
                                 look::TextStyle& style) const {
  using look::TextAlign;
  using look::Weight;
  if (const YamlValue* v = e.find(keys.size)) {
    style.size = static_cast<float>(number(*this, *v, keys.size, text_size));
  }
  if (const YamlValue* v = e.find(keys.weight)) {
    style.weight = word<Weight>(
        *this, *v, keys.weight,
        {{"regular", Weight::regular}, {"medium", Weight::medium}, {"bold", Weight::bold}});
  }
  if (const YamlValue* v = e.find(keys.colour)) style.colour = colour(*v, keys.colour);
  if (const YamlValue* v = e.find(keys.align)) {
    style.align = word<TextAlign>(
        *this, *v, keys.align,
        {{"left", TextAlign::left}, {"center", TextAlign::center}, {"right", TextAlign::right}});
  }
  if (const YamlValue* v = e.find(keys.line_spacing)) {
    style.line_spacing = static_cast<float>(number(*this, *v, keys.line_spacing, line_spacing));
  }
  if (const YamlValue* v = e.find(keys.max_scale)) {
    style.max_scale = static_cast<float>(number(*this, *v, keys.max_scale, max_scale));
  }
  if (const YamlValue* v = e.find(keys.heading)) {
    style.heading = static_cast<int>(number(*this, *v, keys.heading, heading_level));
  }
}

// Resolves a literal or a name for the theme now being read. Literals have dark counterparts as
// well: if dark: maps "#ffffff" to "#202020", a fill of "#ffffff" comes out as "#202020" in the
// dark reading and marks the look as themed.
look::Colour LookReader::colour(const YamlValue& value, std::string_view key) const {
  if (value.kind == Kind::null) {
    fail(value, std::string(key) + " takes " + colour_forms +
                    ", not nothing (quote the # forms: YAML reads # as a comment)");
  }
  if (value.kind != Kind::scalar) reject(*this, value, key, colour_forms);
  if (value.text().starts_with('#')) {
    std::optional<look::Colour> c = hex_colour(value.text());
    if (!c) reject(*this, value, key, colour_forms);
    if (auto dark = dark_literals_.find(packed(*c)); dark != dark_literals_.end()) {
      themed_ = true;
      if (reading_dark_) return dark->second;
    }
    return *c;
  }
  if (!colours_.contains(value.text())) {
    fail(value, "unknown colour '" + excerpt(value.text()) + "': " + std::string(key) + " takes " +
                    colour_forms);
  }
  return named(value.text());
}

// Fills node.look, and node.dark_look just when the two would be read differently; an unset
// dark_look thus means that no dark counterpart was met. An empty value leaves the node without a
// look. The node's id and on_click should be set beforehand, as build_look uses them.
void LookReader::read_look(const YamlValue& value, NodeDesc& node) const {
  if (value.kind == Kind::null) return;
  themed_ = false;
  node.look = build_look(value, node);
  node.look_mark = value.mark;
  if (!themed_) return;
  reading_dark_ = true;
  node.dark_look = build_look(value, node);
  reading_dark_ = false;
}

// Runs once or twice for a node, building a fresh Look each time. The order of the blocks matters
// where a check uses an earlier field: text before heading, image before dark_image and
// decorative, label before decorative, link before back.
std::shared_ptr<const look::Look> LookReader::build_look(const YamlValue& value,
                                                         NodeDesc& node) const {
  using look::Align;
  using look::Arrange;
  Entries e = entries(
      value, "a look",
      {"layout",        "columns",        "padding",     "gap",          "width",   "height",
       "content_width", "grow",           "align",       "justify",      "scroll",  "fill",
       "border",        "border_colour",  "radius",      "text",         "style",   "text_size",
       "text_weight",   "text_colour",    "text_align",  "line_spacing", "image",   "chart",
       "label",         "text_max_scale", "full_screen", "link",         "heading", "decorative",
       "list",          "back",           "help_box",     "fit",          "dark_image"});
  // Remembers the first content key met, so that a second one is reported at its own place with
  // both names in the message. dark_image is not counted, as it replaces an image rather than
  // adding content.
  const YamlValue* content_key = nullptr;
  for (const auto& [key, v] : e.list()) {
    if (key->text() != "text" && key->text() != "image" && key->text() != "chart") continue;
    if (content_key) {
      fail(*key, "a look has at most one of text, image and chart, not both " +
                     std::string(content_key->text()) + " and " + std::string(key->text()));
    }
    content_key = key;
  }

  auto look = std::make_shared<look::Look>();
  if (const YamlValue* v = e.find("layout")) {
    look->arrange = word<Arrange>(*this, *v, "layout",
                                  {{"column", Arrange::column},
                                   {"row", Arrange::row},
                                   {"grid", Arrange::grid},
                                   {"overlay", Arrange::overlay}});
  }
  if (const YamlValue* v = e.find("columns")) {
    look->columns = static_cast<int>(number(*this, *v, "columns", columns));
  }
  if (const YamlValue* v = e.find("padding")) look->padding = edges(*this, *v, "padding");
  if (const YamlValue* v = e.find("gap")) {
    look->gap = static_cast<float>(number(*this, *v, "gap", length));
  }
  if (const YamlValue* v = e.find("width")) {
    look->width = static_cast<float>(number(*this, *v, "width", size));
  }
  if (const YamlValue* v = e.find("height")) {
    look->height = static_cast<float>(number(*this, *v, "height", size));
  }
  if (const YamlValue* v = e.find("content_width")) {
    look->content_width = static_cast<float>(number(*this, *v, "content_width", size));
  }
  if (const YamlValue* v = e.find("grow")) look->grow = flag(*this, *v, "grow");
  if (const YamlValue* v = e.find("fit")) look->fit = flag(*this, *v, "fit");
  if (const YamlValue* v = e.find("align")) {
    look->align = word<Align>(*this, *v, "align",
                              {{"start", Align::start},
                               {"center", Align::center},
                               {"end", Align::end},
                               {"stretch", Align::stretch}});
  }
  if (const YamlValue* v = e.find("justify")) {
    look->justify =
        word<Align>(*this, *v, "justify",
                    {{"start", Align::start}, {"center", Align::center}, {"end", Align::end}});
  }
  if (const YamlValue* v = e.find("scroll")) look->scroll = flag(*this, *v, "scroll");
  if (const YamlValue* v = e.find("full_screen"))
    look->full_screen = flag(*this, *v, "full_screen");
  if (const YamlValue* v = e.find("fill")) look->fill = colour(*v, "fill");
  if (const YamlValue* v = e.find("border")) {
    look->border = static_cast<float>(number(*this, *v, "border", length));
  }
  if (const YamlValue* v = e.find("border_colour")) {
    look->border_colour = colour(*v, "border_colour");
  }
  if (const YamlValue* v = e.find("radius")) {
    look->radius = static_cast<float>(number(*this, *v, "radius", length));
  }

  if (const YamlValue* v = e.find("text")) look->text = text(*this, *v, "text");
  if (const YamlValue* v = e.find("style")) {
    // A value that is not a scalar is treated as an unknown name, so both cases share one message.
    // Past that check the value is known to be a scalar, and the dark lookup can use its text.
    auto named = v->kind == Kind::scalar ? styles_.find(v->text()) : styles_.end();
    if (named == styles_.end()) {
      fail(*v, "unknown style " + shown(*v) + ": style takes a name from styles:");
    }
    look->style = named->second;
    if (auto dark = dark_styles_.find(v->text()); dark != dark_styles_.end()) {
      themed_ = true;
      if (reading_dark_) look->style = dark->second;
    }
  }
  // Comes after the named style, so the look's own text keys win over it: with a bold style and
  // text_weight: regular, the text is regular and keeps the style's other settings.
  read_text_style(e,
                  {"text_size", "text_weight", "text_colour", "text_align", "line_spacing",
                   "text_max_scale", "heading"},
                  look->style);
  // Looks at the look's own key, not at look->style.heading, so a style that carries a heading may
  // still be used by a look without a text.
  if (const YamlValue* v = e.find("heading"); v && !look->text) {
    fail(*v, "heading marks a text as a heading, and this look has no text");
  }
  if (const YamlValue* v = e.find("image")) {
    look->image = read_image(*v);
    node.image_mark = v->mark;
  }
  // An image drawn for the night, in the image's place in the dark theme.
  if (const YamlValue* v = e.find("dark_image")) {
    if (!look->image) fail(*v, "dark_image takes the place of an image, and the look has none");
    // Raises the flag even if no colour has a dark counterpart, so that the dark reading takes
    // place; the file itself is looked up in that second reading, not in the first.
    themed_ = true;
    if (reading_dark_) {
      look->image = read_image(*v);
      node.dark_image_mark = v->mark;
    }
  }
  if (const YamlValue* v = e.find("chart")) look->chart = read_chart(*v);
  if (const YamlValue* v = e.find("label")) look->label = text(*this, *v, "label");
  if (const YamlValue* v = e.find("link")) {
    if (v->kind != Kind::scalar) reject(*this, *v, "link", "a tel: or https:// link");
    if (std::optional<std::string> fault = look::link_fault(v->text())) {
      fail(*v, *fault + ", not '" + excerpt(v->text()) + "'");
    }
    look->link = std::string(v->text());
  }
  if (const YamlValue* v = e.find("decorative")) {
    look->decorative = flag(*this, *v, "decorative");
    // `decorative: false` passes in any look, since the checks apply when the flag is true; `back`
    // below works the same way.
    if (look->decorative && !look->image) {
      fail(*v, "decorative marks an image that a reader need not hear of, and this look has none");
    }
    if (look->decorative && look->label) {
      fail(*v, "a decorative image says nothing to a reader: it takes no label");
    }
  }
  if (const YamlValue* v = e.find("list")) look->list = flag(*this, *v, "list");
  if (const YamlValue* v = e.find("back")) {
    look->back = flag(*this, *v, "back");
    if (look->back && !node.on_click) {
      fail(*v, "back marks a button for the back key to tap, but node '" + node.id +
                   "' has no on_click");
    }
    if (look->back && look->link) {
      fail(*v, "back marks a button for the back key to tap, not a link, but node '" + node.id +
                   "' has a link");
    }
  }
  if (const YamlValue* v = e.find("help_box")) look->help_box = flag(*this, *v, "help_box");

  return look;
}

// Returns the path of an existing regular file, with the scene's folder in front and links already
// followed. The checks run from the text alone to the file system, so a path refused for its form
// is never looked up.
std::string LookReader::read_image(const YamlValue& value) const {
  constexpr const char* allowed = "a file name relative to the scene file's folder";
  if (value.kind != Kind::scalar || value.text().empty()) reject(*this, value, "image", allowed);
  const std::filesystem::path path(value.text());
  if (path.has_root_path()) {
    fail(value, "image takes a path relative to the scene file's folder, not the absolute '" +
                    excerpt(value.text()) + "'");
  }
  for (const std::filesystem::path& part : path) {
    // A scene names the files beside it, never one elsewhere.
    if (part == "..") {
      fail(value, "image '" + excerpt(value.text()) +
                      "' leaves the scene file's folder: '..' is not allowed");
    }
  }
  // A link may lead out of the folder too; where it leads outside is never looked at, so that
  // the message is the same whether a file is there or not.
  const Resolved resolved = resolve_inside(folder_, path);
  // A loop of links is kept out of this message; it is reported below as a file that was not
  // found.
  if (!resolved.inside && !resolved.too_many_links) {
    fail(value, "image '" + excerpt(value.text()) + "' leaves the scene file's folder");
  }
  const std::filesystem::path full = (folder_ / resolved.inside.value_or(path)).lexically_normal();
  std::error_code error;
  // The links test comes first, so a path that leads nowhere is not looked up. With an error code,
  // is_regular_file returns false on failure instead of throwing.
  if (resolved.too_many_links || !std::filesystem::is_regular_file(full, error)) {
    fail(value, "image '" + excerpt(value.text()) + "' not found beside the scene file");
  }
  return full.string();
}

// Reads a chart; type and values are required, and the other keys fall back to defaults.
look::Chart LookReader::read_chart(const YamlValue& value) const {
  Entries e = entries(value, "a chart",
                      {"type", "values", "labels", "highlight", "x_label", "y_label", "colour",
                       "highlight_colour", "height"});
  look::Chart chart;
  // Going through named() gives these defaults their dark versions and marks the look as themed
  // where dark: overrides one. The text, axis and grid colours have no key in the chart, so a
  // scene changes them through colours: and dark:.
  chart.colour = named("chart");
  chart.highlight_colour = named("chart_highlight");
  chart.text_colour = named("chart_text");
  chart.axis_colour = named("chart_axis");
  chart.grid_colour = named("chart_grid");
  const YamlValue* type = e.find("type");
  if (!type) fail(value, "a chart needs a type: bars or line");
  chart.kind = word<look::Chart::Kind>(
      *this, *type, "type", {{"bars", look::Chart::Kind::bars}, {"line", look::Chart::Kind::line}});

  const YamlValue* values = e.find("values");
  if (!values) fail(value, "a chart needs values: a list of 1 to 200 numbers");
  if (values->kind != Kind::sequence || values->items().empty() || values->items().size() > 200) {
    reject(*this, *values, "values", "a list of 1 to 200 numbers");
  }
  for (const YamlValue& item : values->items()) {
    // Values may be negative or of any finite size; number_in is used directly because no range
    // applies.
    std::optional<double> d = number_in(item);
    if (!d) reject(*this, item, "a chart value", "a number");
    chart.values.push_back(*d);
  }
  const std::size_t count = chart.values.size();

  if (const YamlValue* labels = e.find("labels")) {
    if (labels->kind != Kind::sequence) reject(*this, *labels, "labels", "a list of texts");
    if (labels->items().size() != count) {
      fail(*labels, "labels takes one label a value: " + std::to_string(count) + " values, " +
                        std::to_string(labels->items().size()) + " labels");
    }
    for (const YamlValue& item : labels->items())
      chart.labels.push_back(text(*this, item, "a label"));
  }
  if (const YamlValue* v = e.find("highlight")) {
    // The list holds at least one value by now, so count - 1 cannot wrap round. Five values allow
    // 0 to 4. The string is a named local because `range` keeps a pointer into it until number()
    // returns.
    const std::string allowed =
        "the index of a value, a whole number from 0 to " + std::to_string(count - 1);
    Range range{0, static_cast<double>(count - 1), true, allowed.c_str()};
    chart.highlight = static_cast<std::size_t>(number(*this, *v, "highlight", range));
  }
  if (const YamlValue* v = e.find("x_label")) chart.x_label = text(*this, *v, "x_label");
  if (const YamlValue* v = e.find("y_label")) chart.y_label = text(*this, *v, "y_label");
  if (const YamlValue* v = e.find("colour")) chart.colour = colour(*v, "colour");
  if (const YamlValue* v = e.find("highlight_colour")) {
    chart.highlight_colour = colour(*v, "highlight_colour");
  }
  if (const YamlValue* v = e.find("height")) {
    chart.height = static_cast<float>(number(*this, *v, "height", size));
  }
  return chart;
}

}  // namespace scenefile
