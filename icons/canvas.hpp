// A square canvas of simple shapes, painted and erased in order and sampled 4 x 4 times a pixel,
// so that the edges of an icon are smooth at any angle. Coordinates are pixels of the canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace icons {

struct Point {
  float x = 0, y = 0;
};

class Canvas {
 public:
  explicit Canvas(int size);

  void circle(Point centre, float radius, bool paint = true);
  // A ring of `width` whose middle line has `radius`; with `from`/`to` (degrees, clockwise from
  // twelve o'clock) only that arc of it.
  void ring(Point centre, float radius, float width, float from = 0, float to = 360,
            bool paint = true);
  void rounded(Point top_left, Point bottom_right, float radius, bool paint = true);
  // A rounded outline of `width` inside the rectangle.
  void rounded_outline(Point top_left, Point bottom_right, float radius, float width);
  // A stroke of `width` with round ends.
  void line(Point from, Point to, float width, bool paint = true);
  void polygon(const std::vector<Point>& corners, bool paint = true);

  // Straight RGBA rows of `colour` at each pixel's coverage.
  std::vector<std::uint8_t> rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b) const;
  int size() const { return size_; }

 private:
  void apply(const std::function<bool(float, float)>& inside, bool paint);

  int size_;
  std::vector<bool> samples_;
};

}  // namespace icons
