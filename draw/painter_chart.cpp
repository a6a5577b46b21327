// The painter's charts: bars or a line with dots over a left and a bottom axis, the lowest and
// highest value as axis numbers, labels under the axis thinned out where they would overlap,
// and the axis titles.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "draw/painter.hpp"
#include "draw/shapes.hpp"

namespace draw {
namespace {

// Axis text at text scale 1; it grows with the reader's text scale like every other text.
constexpr float axis_text = 12;
constexpr SDL_Color axis_colour{0x9a, 0xa5, 0xb1, 255};
constexpr SDL_Color note_colour{0x52, 0x60, 0x6d, 255};

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

SDL_Color sdl(look::Colour c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void Painter::chart(const Box& b) {
  const look::Chart& c = *b.look->chart;
  if (c.values.empty()) return;
  const look::Weight regular = look::Weight::regular;
  const float small_text = axis_text * text_scale_;
  float row = resources_.line_height(small_text, regular);
  double lo = std::min(0.0, *std::min_element(c.values.begin(), c.values.end()));
  double hi = *std::max_element(c.values.begin(), c.values.end());
  if (hi <= lo) hi = lo + 1;
  std::string lo_text = number(lo), hi_text = number(hi);

  Rect plot = b.content;
  if (!c.y_label.empty()) {
    text(c.y_label, small_text, regular, note_colour, plot.x, plot.y);
    plot.y += row;
    plot.h -= row;
  }
  float axis_numbers =
      std::max(text_width(lo_text, small_text, regular), text_width(hi_text, small_text, regular));
  plot.x += axis_numbers + 4;
  plot.w -= axis_numbers + 4;
  if (!c.x_label.empty()) plot.h -= row;
  float widest = 0;
  for (const std::string& label : c.labels) {
    widest = std::max(widest, text_width(label, small_text, regular));
  }
  if (!c.labels.empty()) plot.h -= row;
  // Room on the right for half of the last label, which is centred under its point.
  plot.w -= widest / 2;
  if (plot.w <= 0 || plot.h <= 0) return;

  text(hi_text, small_text, regular, note_colour, plot.x - 4, plot.y, Anchor::right);
  text(lo_text, small_text, regular, note_colour, plot.x - 4, plot.y + plot.h - row, Anchor::right);
  thick_line(renderer_, {plot.x * scale_, plot.y * scale_},
             {plot.x * scale_, (plot.y + plot.h) * scale_}, scale_, axis_colour);
  thick_line(renderer_, {plot.x * scale_, (plot.y + plot.h) * scale_},
             {(plot.x + plot.w) * scale_, (plot.y + plot.h) * scale_}, scale_, axis_colour);

  std::size_t n = c.values.size();
  float slot = plot.w / n;
  auto x_of = [&](std::size_t i) { return plot.x + slot * (i + 0.5f); };
  auto y_of = [&](double v) {
    return plot.y + plot.h - static_cast<float>((v - lo) / (hi - lo)) * plot.h;
  };
  auto colour_of = [&](std::size_t i) {
    return sdl(c.highlight == i ? c.highlight_colour : c.colour);
  };
  if (c.kind == look::Chart::Kind::bars) {
    for (std::size_t i = 0; i < n; ++i) {
      float top = y_of(c.values[i]), bottom = y_of(lo);
      Rect bar{x_of(i) - slot * 0.35f, top, slot * 0.7f, bottom - top};
      fill_rounded(renderer_, pixels(bar), 0, colour_of(i));
    }
  } else {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      thick_line(renderer_, {x_of(i) * scale_, y_of(c.values[i]) * scale_},
                 {x_of(i + 1) * scale_, y_of(c.values[i + 1]) * scale_}, 2 * scale_, sdl(c.colour));
    }
    for (std::size_t i = 0; i < n; ++i) {
      float r = c.highlight == i ? 4.5f : 3;
      Rect dot{x_of(i) - r, y_of(c.values[i]) - r, 2 * r, 2 * r};
      fill_rounded(renderer_, pixels(dot), r * scale_, colour_of(i));
    }
  }

  float below = plot.y + plot.h + 1;
  if (!c.labels.empty()) {
    std::size_t step =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil((widest + 4) / slot)));
    for (std::size_t i = 0; i < c.labels.size() && i < n; i += step) {
      text(c.labels[i], small_text, regular, note_colour, x_of(i), below, Anchor::center);
    }
    below += row;
  }
  if (!c.x_label.empty()) {
    text(c.x_label, small_text, regular, note_colour, plot.x + plot.w / 2, below, Anchor::center);
  }
}

}  // namespace draw
