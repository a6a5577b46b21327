#include "draw/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace draw {
namespace {

// Whole pixels: a box's edges land on pixel boundaries, so that a fill and its border meet
// exactly at every scale.
struct PixelRect {
  float left, top, w, h;
};

PixelRect snap(const SDL_FRect& r) {
  const float left = std::round(r.x), top = std::round(r.y);
  return {left, top, std::round(r.x + r.w) - left, std::round(r.y + r.h) - top};
}

// How far row `j` (counted from the nearer of the top and bottom edges) of a shape with corners of
// radius `r` starts in from its side.
float corner_inset(int r, int j) {
  if (j >= r) return 0;
  float dy = r - (j + 0.5f);
  return std::round(r - std::sqrt(static_cast<float>(r * r) - dy * dy));
}

void fill_rects(SDL_Renderer* renderer, const std::vector<SDL_FRect>& rects, SDL_Color colour) {
  SDL_SetRenderDrawBlendMode(renderer, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderFillRectsF(renderer, rects.data(), static_cast<int>(rects.size()));
}

SDL_Vertex vertex(SDL_FPoint p, SDL_Color colour) { return {p, colour, {0, 0}}; }

void draw_triangles(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& vertices,
                    const std::vector<int>& indices) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

}  // namespace

// The software renderer fills rectangles many times faster than triangles, and its triangles
// miss rows at some fractional edges: a rounded box is one rectangle for its middle and a row of
// pixels for each line of its rounded top and bottom, which also meet without seams.
void fill_rounded(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, SDL_Color colour) {
  const auto [left, top, w, h] = snap(rect);
  if (w <= 0 || h <= 0) return;
  const int r = static_cast<int>(std::round(std::clamp(radius, 0.0f, std::min(w, h) / 2)));
  std::vector<SDL_FRect> rows;
  rows.reserve(2 * r + 1);
  rows.push_back({left, top + r, w, h - 2 * r});
  for (int j = 0; j < r; ++j) {
    float inset = corner_inset(r, j);
    rows.push_back({left + inset, top + j, w - 2 * inset, 1});
    rows.push_back({left + inset, top + h - 1 - j, w - 2 * inset, 1});
  }
  fill_rects(renderer, rows, colour);
}

// The same rows as the fill: each row of the ring is its outer span less the inner shape's span,
// so that the border covers exactly the fill's edge pixels at every scale.
void stroke_rounded(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, float width,
                    SDL_Color colour) {
  // Named apart, as clang before 16 lets no lambda capture a structured binding.
  const PixelRect snapped = snap(rect);
  const float left = snapped.left, top = snapped.top, w = snapped.w, h = snapped.h;
  if (w <= 0 || h <= 0 || width <= 0) return;
  const int iw = static_cast<int>(w), ih = static_cast<int>(h);
  const int band = std::clamp(static_cast<int>(std::round(width)), 1, std::min(iw, ih) / 2 + 1);
  const int r = static_cast<int>(std::round(std::clamp(radius, 0.0f, std::min(w, h) / 2)));
  const int inner_r = std::max(0, r - band), inner_h = ih - 2 * band;
  const int corners = std::max(r, band);
  std::vector<SDL_FRect> rects;
  auto row = [&](int y) {
    float outer = corner_inset(r, std::min(y, ih - 1 - y));
    int k = y - band;
    if (k < 0 || k >= inner_h) {
      rects.push_back({left + outer, top + y, w - 2 * outer, 1});
      return;
    }
    float inner = band + corner_inset(inner_r, std::min(k, inner_h - 1 - k));
    rects.push_back({left + outer, top + y, inner - outer, 1});
    rects.push_back({left + w - inner, top + y, inner - outer, 1});
  };
  if (ih <= 2 * corners) {
    for (int y = 0; y < ih; ++y) row(y);
  } else {
    for (int y = 0; y < corners; ++y) {
      row(y);
      row(ih - 1 - y);
    }
    const float straight = h - 2 * corners;
    rects.push_back({left, top + corners, static_cast<float>(band), straight});
    rects.push_back({left + w - band, top + corners, static_cast<float>(band), straight});
  }
  fill_rects(renderer, rects, colour);
}

void thick_line(SDL_Renderer* renderer, SDL_FPoint from, SDL_FPoint to, float width,
                SDL_Color colour) {
  float dx = to.x - from.x, dy = to.y - from.y;
  float length = std::hypot(dx, dy);
  if (length <= 0) return;
  float nx = -dy / length * width / 2, ny = dx / length * width / 2;
  std::vector<SDL_Vertex> vertices{
      vertex({from.x + nx, from.y + ny}, colour), vertex({to.x + nx, to.y + ny}, colour),
      vertex({to.x - nx, to.y - ny}, colour), vertex({from.x - nx, from.y - ny}, colour)};
  draw_triangles(renderer, vertices, {0, 1, 2, 0, 2, 3});
}

}  // namespace draw
