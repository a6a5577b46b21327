#include "draw/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace draw {
namespace {

int arc_segments(float radius) {
  if (radius <= 0.5f) return 0;
  return std::clamp(static_cast<int>(std::ceil(radius / 2)), 2, 16);
}

// The rect's outline clockwise from the top-left corner, each corner an arc of `segments`.
std::vector<SDL_FPoint> outline(const SDL_FRect& r, float radius, int segments) {
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  const float cx[4] = {r.x + radius, r.x + r.w - radius, r.x + r.w - radius, r.x + radius};
  const float cy[4] = {r.y + radius, r.y + radius, r.y + r.h - radius, r.y + r.h - radius};
  std::vector<SDL_FPoint> points;
  points.reserve(4 * (segments + 1));
  for (int corner = 0; corner < 4; ++corner) {
    float start = std::numbers::pi_v<float> * (1 + corner * 0.5f);
    for (int i = 0; i <= segments; ++i) {
      float angle = start + (segments ? std::numbers::pi_v<float> / 2 * i / segments : 0);
      points.push_back(
          {cx[corner] + radius * std::cos(angle), cy[corner] + radius * std::sin(angle)});
    }
  }
  return points;
}

SDL_Vertex vertex(SDL_FPoint p, SDL_Color colour) { return {p, colour, {0, 0}}; }

void draw_triangles(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& vertices,
                    const std::vector<int>& indices) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

}  // namespace

// The software renderer fills rectangles many times faster than triangles: a rounded box is one
// rectangle for its middle and a row of pixels for each line of its rounded top and bottom, which
// also meet without seams. An opaque colour needs no blending.
void fill_rounded(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, SDL_Color colour) {
  const float left = std::round(rect.x), top = std::round(rect.y);
  const float w = std::round(rect.x + rect.w) - left, h = std::round(rect.y + rect.h) - top;
  if (w <= 0 || h <= 0) return;
  const int r = static_cast<int>(std::round(std::clamp(radius, 0.0f, std::min(w, h) / 2)));
  std::vector<SDL_FRect> rows;
  rows.reserve(2 * r + 1);
  rows.push_back({left, top + r, w, h - 2 * r});
  for (int j = 0; j < r; ++j) {
    float dy = r - (j + 0.5f);
    float inset = std::round(r - std::sqrt(static_cast<float>(r * r) - dy * dy));
    rows.push_back({left + inset, top + j, w - 2 * inset, 1});
    rows.push_back({left + inset, top + h - 1 - j, w - 2 * inset, 1});
  }
  SDL_SetRenderDrawBlendMode(renderer, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderFillRectsF(renderer, rows.data(), static_cast<int>(rows.size()));
}

void stroke_rounded(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, float width,
                    SDL_Color colour) {
  if (rect.w <= 0 || rect.h <= 0 || width <= 0) return;
  width = std::min(width, std::min(rect.w, rect.h) / 2);
  int segments = arc_segments(radius);
  std::vector<SDL_FPoint> outer = outline(rect, radius, segments);
  SDL_FRect inset{rect.x + width, rect.y + width, rect.w - 2 * width, rect.h - 2 * width};
  std::vector<SDL_FPoint> inner = outline(inset, std::max(0.0f, radius - width), segments);
  std::vector<SDL_Vertex> vertices;
  for (std::size_t i = 0; i < outer.size(); ++i) {
    vertices.push_back(vertex(outer[i], colour));
    vertices.push_back(vertex(inner[i], colour));
  }
  std::vector<int> indices;
  int n = static_cast<int>(outer.size());
  for (int i = 0; i < n; ++i) {
    int a = 2 * i, b = 2 * i + 1, c = 2 * ((i + 1) % n), d = c + 1;
    indices.insert(indices.end(), {a, b, c, b, d, c});
  }
  draw_triangles(renderer, vertices, indices);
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
