/*
 * Encodes a look as a mask of the values that differ from a base look, followed by those values,
 * and decodes it against the same base. each_value() fixes one order of values that the writer,
 * the reader and look_shape() share. The put() and get() overloads are chosen by a value's type
 * and must mirror each other byte for byte, since nothing in the bytes says what type comes next.
 * Bytes that fit no look end in ByteReader::Overrun.
 */
#include "scenefile/compiled_looks.hpp"

#include <cassert>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace scenefile {
namespace {

// Every value of a look, once, each with its counterpart in `b`: the writer pairs a look with the
// one it is written against, the reader a look with itself. A value's place in this list is its bit
// in the mask.
template <class A, class B, class Visit>
void each_value(A& a, B& b, Visit&& v) {
  // The order of these lines is part of the format. Swapping two of them leaves the count in
  // look_shape() as it was, so files written in the old order would still match the fingerprint
  // unless compiled_format_version changes too.
  v(a.arrange, b.arrange);
  v(a.columns, b.columns);
  v(a.padding, b.padding);
  v(a.gap, b.gap);
  v(a.align, b.align);
  v(a.justify, b.justify);
  v(a.width, b.width);
  v(a.height, b.height);
  v(a.content_width, b.content_width);
  v(a.grow, b.grow);
  v(a.scroll, b.scroll);
  v(a.full_screen, b.full_screen);
  v(a.fill, b.fill);
  v(a.border, b.border);
  v(a.border_colour, b.border_colour);
  v(a.radius, b.radius);
  v(a.text, b.text);
  v(a.style.size, b.style.size);
  v(a.style.weight, b.style.weight);
  v(a.style.colour, b.style.colour);
  v(a.style.align, b.style.align);
  v(a.style.line_spacing, b.style.line_spacing);
  v(a.style.max_scale, b.style.max_scale);
  v(a.image, b.image);
  v(a.chart, b.chart);
  v(a.label, b.label);
  v(a.link, b.link);
  v(a.style.heading, b.style.heading);
  v(a.decorative, b.decorative);
  v(a.list, b.list);
  v(a.help_box, b.help_box);
  v(a.fit, b.fit);
  v(a.back, b.back);
}

// The largest value of each enumeration, which a read checks against.
constexpr std::uint8_t last(look::Arrange) { return std::uint8_t(look::Arrange::overlay); }
// The argument is there to pick the overload by its type; its value is ignored. An enumerator
// added after the one named here would be written but refused on reading until this names it.
constexpr std::uint8_t last(look::Align) { return std::uint8_t(look::Align::stretch); }
constexpr std::uint8_t last(look::Weight) { return std::uint8_t(look::Weight::bold); }
constexpr std::uint8_t last(look::TextAlign) { return std::uint8_t(look::TextAlign::right); }
constexpr std::uint8_t last(look::Chart::Kind) { return std::uint8_t(look::Chart::Kind::line); }

// Every field that put() writes for a chart is compared here. One left out would make a chart that
// differs in it alone count as equal to the base's, and the difference would not be written.
bool same(const look::Chart& a, const look::Chart& b) {
  return a.kind == b.kind && a.values == b.values && a.labels == b.labels &&
         a.highlight == b.highlight && a.x_label == b.x_label && a.y_label == b.y_label &&
         a.colour == b.colour && a.highlight_colour == b.highlight_colour &&
         a.text_colour == b.text_colour && a.axis_colour == b.axis_colour &&
         a.grid_colour == b.grid_colour && a.height == b.height;
}
template <class T>
bool same(const T& a, const T& b) {
  return a == b;
}
// For optionals this overload is preferred to the general one, and the contents go through same()
// again, so that a chart inside one is compared by its own overload.
template <class T>
bool same(const std::optional<T>& a, const std::optional<T>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || same(*a, *b);
}

void put(ByteWriter& out, float value) { out.real(value); }
// get() accepts 0 up to INT_MAX - 1. A negative value does not come back: -1 goes out as
// 4294967295, which the read refuses.
void put(ByteWriter& out, int value) { out.number(static_cast<std::uint32_t>(value)); }
void put(ByteWriter& out, const std::string& value) { out.shared_text(value); }
void put(ByteWriter& out, const look::Colour& c) {
  for (std::uint8_t part : {c.r, c.g, c.b, c.a}) out.byte(part);
}
void put(ByteWriter& out, const look::Edges& e) {
  for (float side : {e.top, e.right, e.bottom, e.left}) out.real(side);
}
template <class E>
requires std::is_enum_v<E>
void put(ByteWriter& out, E value) { out.byte(static_cast<std::uint8_t>(value)); }
void put(ByteWriter& out, const look::Chart& chart) {
  put(out, chart.kind);
  out.number(chart.values.size());
  for (double value : chart.values) out.real(value);
  out.number(chart.labels.size());
  for (const std::string& label : chart.labels) put(out, label);
  // 0 stands for no highlight, so an index goes out one higher: index 2 is written as 3, and get()
  // takes the 1 off again.
  out.number(chart.highlight ? *chart.highlight + 1 : 0);
  put(out, chart.x_label);
  put(out, chart.y_label);
  for (const look::Colour* c : {&chart.colour, &chart.highlight_colour, &chart.text_colour,
                                &chart.axis_colour, &chart.grid_colour})
    put(out, *c);
  out.real(chart.height);
}
// The mask's bit says that the value differs from the base's, which can also mean that it is empty
// where the base's is not; the leading byte tells the two apart.
template <class T>
void put(ByteWriter& out, const std::optional<T>& value) {
  out.byte(value.has_value());
  if (value) put(out, *value);
}

void get(ByteReader& in, float& value) { value = in.real32(); }
void get(ByteReader& in, int& value) { value = static_cast<int>(in.below(INT_MAX)); }
void get(ByteReader& in, std::string& value) { value = in.shared_text(); }
void get(ByteReader& in, look::Colour& c) {
  for (std::uint8_t* part : {&c.r, &c.g, &c.b, &c.a}) *part = in.byte();
}
void get(ByteReader& in, look::Edges& e) {
  for (float* side : {&e.top, &e.right, &e.bottom, &e.left}) *side = in.real32();
}
template <class E>
requires std::is_enum_v<E>
void get(ByteReader& in, E& value) {
  const std::uint8_t b = in.byte();
  // Checked before the cast, so that `value` never holds a number past its last enumerator.
  if (b > last(value)) throw ByteReader::Overrun{};
  value = static_cast<E>(b);
}
void get(ByteReader& in, look::Chart& chart) {
  get(in, chart.kind);
  // Each value takes 8 bytes and each label at least one: the counts cannot outgrow the file.
  chart.values.resize(in.below(in.left() / sizeof(double) + 1));
  for (double& value : chart.values) value = in.real64();
  chart.labels.resize(in.below(in.left() + 1));
  for (std::string& label : chart.labels) get(in, label);
  // The limit lets through 0 for none and 1 to the number of values, so that a highlight always
  // points at a value the chart has.
  if (std::size_t highlight = in.below(chart.values.size() + 1)) chart.highlight = highlight - 1;
  get(in, chart.x_label);
  get(in, chart.y_label);
  for (look::Colour* c : {&chart.colour, &chart.highlight_colour, &chart.text_colour,
                          &chart.axis_colour, &chart.grid_colour})
    get(in, *c);
  chart.height = in.real32();
}
// The value starts out as the base's, so an absent one has to be reset. emplace() starts a present
// one afresh: a chart's get() leaves the highlight alone on 0, and the base's would otherwise show
// through.
template <class T>
void get(ByteReader& in, std::optional<T>& value) {
  const std::uint8_t has = in.byte();
  if (has > 1) throw ByteReader::Overrun{};
  if (!has) return value.reset();
  get(in, value.emplace());
}

}  // namespace

// Goes over the values twice, because the mask must come before the values it announces. A look
// that differs in columns and gap, the second and fourth values, has the mask 2 + 8 = 10, followed
// by the columns and then the gap.
void write_look(const look::Look& look, ByteWriter& out, const look::Look& base) {
  std::uint64_t mask = 0;
  std::uint64_t bit = 1;
  each_value(look, base, [&](const auto& value, const auto& fallback) {
    if (!same(value, fallback)) mask |= bit;
    bit <<= 1;
  });
  // The mask takes a byte for every 7 bits up to its highest one set, so a look that equals its
  // base is a single 0 byte.
  out.number(mask);
  bit = 1;
  each_value(look, base, [&](const auto& value, const auto&) {
    // A flag's bit says it is not the base's; it has no bytes of its own.
    if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, bool>) {
      if (mask & bit) put(out, value);
    }
    bit <<= 1;
  });
}

// `base` must equal the one given to write_look(): values whose bit is clear are taken from it,
// and flags are stored as a change from it.
look::Look read_look(ByteReader& in, const look::Look& base) {
  look::Look look = base;
  const std::uint64_t mask = in.number();
  std::uint64_t bit = 1;
  each_value(look, look, [&](auto& value, auto&) {
    if (mask & bit) {
      if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>) {
        // A set bit says the flag is not the base's, and `value` still holds the base's here, so
        // its opposite is the flag written.
        value = !value;
      } else {
        get(in, value);
      }
    }
    bit <<= 1;
  });
  // After the visit `bit` is one place past the last value's, so a mask this large names values
  // that a look does not have. With 33 values the first mask refused is 2 to the power 33.
  if (mask >= bit) throw ByteReader::Overrun{};
  return look;
}

// Counts the values by visiting them, so a value added to each_value() changes the shape by
// itself. An enumeration that has no last() here would change without the shape showing it.
std::string look_shape() {
  look::Look look;
  std::size_t values = 0;
  each_value(look, look, [&](auto&, auto&) { ++values; });
  // Each value is a bit of a look's mask.
  assert(values <= 64 && "a look's values outgrow its mask");
  ByteWriter out;
  out.number(values);
  for (std::uint8_t count : {last(look::Arrange{}), last(look::Align{}), last(look::Weight{}),
                             last(look::TextAlign{}), last(look::Chart::Kind{})})
    out.byte(count);
  return out.take();
}

}  // namespace scenefile
