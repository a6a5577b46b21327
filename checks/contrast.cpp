/*
 * Turns 8-bit colours into luminances and compares them. Translucent colours have to go through
 * blend() first, because the ratio takes no account of alpha.
 */
#include "checks/contrast.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace checks {
namespace {

double linear(std::uint8_t channel) {
  double c = channel / 255.0;
  // Channel 10 (0.039) takes the straight part near black, 11 (0.043) the power curve.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t mix(std::uint8_t top, std::uint8_t under, double alpha) {
  return static_cast<std::uint8_t>(std::lround(top * alpha + under * (1 - alpha)));
}

}  // namespace

double relative_luminance(look::Colour colour) {
  return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double contrast_ratio(look::Colour a, look::Colour b) {
  double la = relative_luminance(a), lb = relative_luminance(b);
  // White on black gives 1.05 / 0.05 = 21; the 0.05 also keeps black from dividing by zero.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

look::Colour blend(look::Colour top, look::Colour under) {
  double alpha = top.a / 255.0;
  return {mix(top.r, under.r, alpha), mix(top.g, under.g, alpha), mix(top.b, under.b, alpha), 255};
}

std::string hex(look::Colour colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

}  // namespace checks
