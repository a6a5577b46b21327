/*
 * Reduces each shape to an inside test, which apply runs on every sample, marking the hits painted
 * or erased. Later calls overwrite earlier ones where they overlap, so the drawing order matters.
 * At the end rgba turns each pixel's count of painted samples into its alpha.
 */
#include "icons/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace icons {
namespace {

constexpr int per_side = 4;  // samples a pixel along each side

float distance_to_segment(float x, float y, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  // A segment of no length keeps t at 0, so a line between equal points becomes a dot.
  float t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0;
  // Clamping to the ends is what rounds them.
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

bool in_rounded(float x, float y, Point tl, Point br, float radius) {
  // Nearest point of the rectangle shrunk by radius; radius may be at most half the shorter side,
  // or the clamp bounds cross.
  const float cx = std::clamp(x, tl.x + radius, br.x - radius);
  const float cy = std::clamp(y, tl.y + radius, br.y - radius);
  return x >= tl.x && x <= br.x && y >= tl.y && y <= br.y && std::hypot(x - cx, y - cy) <= radius;
}

}  // namespace

Canvas::Canvas(int size) : size_(size), samples_(size * size * per_side * per_side, false) {}

void Canvas::apply(const std::function<bool(float, float)>& inside, bool paint) {
  const int side = size_ * per_side;
  for (int sy = 0; sy < side; ++sy) {
    for (int sx = 0; sx < side; ++sx) {
      // Samples sit at cell centres: in pixel 0 they fall at 0.125, 0.375, 0.625 and 0.875.
      const float x = (sx + 0.5f) / per_side, y = (sy + 0.5f) / per_side;
      if (inside(x, y)) samples_[sy * side + sx] = paint;
    }
  }
}

void Canvas::circle(Point c, float radius, bool paint) {
  apply([=](float x, float y) { return std::hypot(x - c.x, y - c.y) <= radius; }, paint);
}

void Canvas::ring(Point c, float radius, float width, float from, float to, bool paint) {
  apply(
      [=](float x, float y) {
        if (std::abs(std::hypot(x - c.x, y - c.y) - radius) > width / 2) return false;
        // Swapped arguments put 0 at the top, clockwise: a point straight right gives 90, one
        // straight left gives -90, then 270.
        float angle = std::atan2(x - c.x, c.y - y) * 180 / std::numbers::pi_v<float>;
        if (angle < 0) angle += 360;
        return angle >= from && angle <= to;
      },
      paint);
}

void Canvas::rounded(Point tl, Point br, float radius, bool paint) {
  apply([=](float x, float y) { return in_rounded(x, y, tl, br, radius); }, paint);
}

void Canvas::rounded_outline(Point tl, Point br, float radius, float width) {
  rounded(tl, br, radius);
  // This also erases whatever was painted inside before, so an outline goes before its contents.
  rounded({tl.x + width, tl.y + width}, {br.x - width, br.y - width},
          std::max(0.0f, radius - width), false);
}

void Canvas::line(Point a, Point b, float width, bool paint) {
  apply([=](float x, float y) { return distance_to_segment(x, y, a, b) <= width / 2; }, paint);
}

void Canvas::polygon(const std::vector<Point>& corners, bool paint) {
  apply(
      [&](float x, float y) {
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
          const Point a = corners[i], b = corners[j];
          // Even-odd rule: each edge crossed to the right of the sample flips the result. The
          // first test rules out level edges, so the division is never by zero.
          if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
          }
        }
        return inside;
      },
      paint);
}

std::vector<std::uint8_t> Canvas::rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
  std::vector<std::uint8_t> out(size_ * size_ * 4);
  const int side = size_ * per_side;
  for (int py = 0; py < size_; ++py) {
    for (int px = 0; px < size_; ++px) {
      int covered = 0;
      for (int sy = 0; sy < per_side; ++sy) {
        for (int sx = 0; sx < per_side; ++sx) {
          covered += samples_[(py * per_side + sy) * side + px * per_side + sx];
        }
      }
      std::uint8_t* p = &out[(py * size_ + px) * 4];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      // 8 of 16 samples give 127, all 16 give 255.
      p[3] = static_cast<std::uint8_t>(covered * 255 / (per_side * per_side));
    }
  }
  return out;
}

}  // namespace icons
