// The painter's charts: bars or a line with dots over a left and a bottom axis, gridlines at
// round numbers with their values, labels under the axis thinned out where they would overlap
// (the highlighted point's label always shown), and the axis titles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "draw/painter.hpp"
#include "draw/shapes.hpp"

namespace draw {
namespace {

// Axis text at text scale 1; it grows with the reader's text scale like every other text.
constexpr float axis_text = 12;
// A bar for a value just above the axis still shows: at least this tall.
constexpr float least_bar = 2;
// About this many gridlines above the axis.
constexpr int gridlines = 4;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

SDL_Color sdl(look::Colour c) { return {c.r, c.g, c.b, c.a}; }

// The gridlines' spacing: 1, 2, 2.5 or 5 times a power of ten, the least that spans `range` in
// `gridlines` steps.
double grid_step(double range) {
  double rough = range / gridlines;
  double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 2.5, 5.0}) {
    if (m * power >= rough * (1 - 1e-9)) return m * power;
  }
  return 10 * power;
}

}  // namespace

void Painter::chart(const Box& b) {
  const look::Chart& c = *b.look->chart;
  if (c.values.empty()) return;
  const look::Weight regular = look::Weight::regular;
  const float small_text = axis_text * text_scale_;
  const SDL_Color note_colour = sdl(c.text_colour), axis_colour = sdl(c.axis_colour),
                  grid_colour = sdl(c.grid_colour);
  float row = resources_.line_height(small_text, regular);
  double lo = std::min(0.0, *std::min_element(c.values.begin(), c.values.end()));
  double hi = *std::max_element(c.values.begin(), c.values.end());
  if (hi <= lo) hi = lo + 1;
  const double step = grid_step(hi - lo);
  lo = std::floor(lo / step) * step;
  hi = std::ceil(hi / step - 1e-9) * step;
  std::vector<double> grid;
  for (double v = lo; v <= hi + step / 2; v += step) grid.push_back(std::abs(v) < step / 2 ? 0 : v);

  Rect plot = b.content;
  if (!c.y_label.empty()) {
    text(c.y_label, small_text, regular, note_colour, plot.x, plot.y);
    plot.y += row;
    plot.h -= row;
  }
  float axis_numbers = 0;
  for (double v : grid) {
    axis_numbers = std::max(axis_numbers, text_width(number(v), small_text, regular));
  }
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

  // The top number stands below the plot's top edge, so the plot starts half a row down.
  plot.y += row / 2;
  plot.h -= row / 2;
  if (plot.h <= 0) return;
  auto y_of = [&](double v) {
    return plot.y + plot.h - static_cast<float>((v - lo) / (hi - lo)) * plot.h;
  };
  for (double v : grid) {
    float y = y_of(v);
    text(number(v), small_text, regular, note_colour, plot.x - 4, y - row / 2, Anchor::right);
    if (v != lo) {
      fill_rounded(renderer_, pixels({plot.x, y, plot.w, 1 / scale_}), 0, grid_colour);
    }
  }
  thick_line(renderer_, {plot.x * scale_, plot.y * scale_},
             {plot.x * scale_, (plot.y + plot.h) * scale_}, scale_, axis_colour);
  thick_line(renderer_, {plot.x * scale_, (plot.y + plot.h) * scale_},
             {(plot.x + plot.w) * scale_, (plot.y + plot.h) * scale_}, scale_, axis_colour);

  std::size_t n = c.values.size();
  float slot = plot.w / n;
  auto x_of = [&](std::size_t i) { return plot.x + slot * (i + 0.5f); };
  auto colour_of = [&](std::size_t i) {
    return sdl(c.highlight == i ? c.highlight_colour : c.colour);
  };
  if (c.kind == look::Chart::Kind::bars) {
    for (std::size_t i = 0; i < n; ++i) {
      float bottom = y_of(lo), top = std::min(y_of(c.values[i]), bottom - least_bar);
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
    std::size_t every =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil((widest + 4) / slot)));
    const std::size_t labelled = std::min(c.labels.size(), n);
    // The highlighted point's label is always drawn, in bold; a thinned-out label that would
    // touch it gives way.
    std::optional<std::size_t> mark;
    if (c.highlight && *c.highlight < labelled) mark = *c.highlight;
    for (std::size_t i = 0; i < labelled; i += every) {
      if (mark && i != *mark && (i > *mark ? i - *mark : *mark - i) < every) continue;
      text(c.labels[i], small_text, regular, note_colour, x_of(i), below, Anchor::center);
    }
    // In bold but in the labels' colour: a highlight colour that stands out as a bar may be
    // too faint for text, as in a dark theme.
    if (mark) {
      text(c.labels[*mark], small_text, look::Weight::bold, note_colour, x_of(*mark), below,
           Anchor::center);
    }
    below += row;
  }
  if (!c.x_label.empty()) {
    text(c.x_label, small_text, regular, note_colour, plot.x + plot.w / 2, below, Anchor::center);
  }
}

}  // namespace draw
