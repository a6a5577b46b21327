#include "window/damage.hpp"

#include <algorithm>

namespace window {
namespace {

// Everything the painter reads of a box; its button and scroller links draw nothing.
bool same_box(const draw::Box& a, const draw::Box& b) {
  return a.id == b.id && a.node == b.node && a.rect == b.rect && a.clip == b.clip &&
         a.look == b.look && a.content == b.content && a.lines == b.lines &&
         a.text_size == b.text_size && a.line_height == b.line_height && a.ad == b.ad &&
         a.scroll_offset == b.scroll_offset && a.scroll_max == b.scroll_max;
}

}  // namespace

bool same_picture(const draw::Screen& a, const draw::Screen& b) {
  return a.width == b.width && a.height == b.height &&
         std::equal(a.boxes.begin(), a.boxes.end(), b.boxes.begin(), b.boxes.end(), same_box);
}

}  // namespace window
