// Colour contrast as WCAG 2 defines it: the relative luminance of sRGB colours, the ratio of two
// luminances, and a semi-transparent colour blended over what lies under it.
#pragma once

#include <string>

#include "look/look.hpp"

namespace checks {

// 0 for black to 1 for white; the colour's alpha is ignored.
double relative_luminance(look::Colour colour);
// From 1 (the same) to 21 (black on white), whichever of the two is lighter.
double contrast_ratio(look::Colour a, look::Colour b);
// `top` drawn over the opaque `under`: an opaque colour.
look::Colour blend(look::Colour top, look::Colour under);
// "#rrggbb"
std::string hex(look::Colour colour);

}  // namespace checks
