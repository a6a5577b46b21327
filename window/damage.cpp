/*
 * Compares size, window and theme first, then the boxes pairwise in order.
 */
#include "window/damage.hpp"

#include <algorithm>

namespace window {

bool same_picture(const draw::Screen& a, const draw::Screen& b) {
  // Given both ends, std::equal returns false for differing box counts instead of reading past the
  // shorter list.
  return a.width == b.width && a.height == b.height && a.window == b.window && a.theme == b.theme &&
         std::equal(a.boxes.begin(), a.boxes.end(), b.boxes.begin(), b.boxes.end(),
                    [](const draw::BoxPicture& x, const draw::BoxPicture& y) { return x == y; });
}

}  // namespace window
