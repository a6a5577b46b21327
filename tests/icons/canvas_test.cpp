// The icons' canvas: shapes cover the pixels inside them, erasing uncovers, and edges are
// blended by how much of each pixel a shape covers.
#include "icons/canvas.hpp"

#include <gtest/gtest.h>

namespace {

int alpha(const std::vector<std::uint8_t>& rgba, int size, int x, int y) {
  return rgba[(y * size + x) * 4 + 3];
}

TEST(IconCanvas, CoversInsideClearsOutsideAndBlendsTheEdge) {
  icons::Canvas c(16);
  c.rounded({0, 0}, {8, 16}, 0);           // the left half
  c.circle({4, 8}, 2, false);              // a hole in it
  c.polygon({{8, 0}, {16, 0}, {16, 16}});  // the upper right triangle
  const auto px = c.rgba(10, 20, 30);
  EXPECT_EQ(px[0], 10);
  EXPECT_EQ(px[1], 20);
  EXPECT_EQ(px[2], 30);
  EXPECT_EQ(alpha(px, 16, 1, 1), 255);
  EXPECT_EQ(alpha(px, 16, 4, 8), 0) << "erased";
  EXPECT_EQ(alpha(px, 16, 15, 1), 255);
  EXPECT_EQ(alpha(px, 16, 9, 14), 0);
  // The diagonal x = 8 + y / 2 crosses the pixel at (12, 8), leaving three quarters of it inside.
  EXPECT_NEAR(alpha(px, 16, 12, 8), 191, 16);
}

TEST(IconCanvas, ARingsArcKeepsToItsAngles) {
  icons::Canvas c(32);
  c.ring({16, 16}, 10, 4, 0, 90);  // from twelve to three o'clock
  const auto px = c.rgba(0, 0, 0);
  EXPECT_EQ(alpha(px, 32, 16, 6), 255) << "twelve o'clock";
  EXPECT_EQ(alpha(px, 32, 25, 15), 255) << "just before three o'clock";
  EXPECT_EQ(alpha(px, 32, 16, 25), 0) << "six o'clock";
  EXPECT_EQ(alpha(px, 32, 16, 16), 0) << "the middle";
}

}  // namespace
