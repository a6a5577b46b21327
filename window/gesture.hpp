// What a press on the screen becomes: a tap on the button under it when it is released there,
// or, once it moves farther than a few pixels, a vertical drag that scrolls and clicks nothing.
// Boxes are remembered by id, since every layout renumbers them.
#pragma once

#include <optional>
#include <string>

#include "draw/layout.hpp"
#include "draw/screen.hpp"

namespace window {

class Gesture {
 public:
  // Logical pixels a press may wander and still be a tap.
  static constexpr float tap_slop = 8;

  void press(const draw::Screen& screen, float x, float y);
  // True when the scroll offsets changed.
  bool move(const draw::Screen& screen, float x, float y, draw::ScrollOffsets& scroll);
  // The button box that the release taps, if any; the gesture ends.
  std::optional<std::size_t> release(const draw::Screen& screen, float x, float y);
  void cancel() { *this = Gesture{}; }

  // The button held down, drawn pressed: not once the press has become a drag.
  std::optional<std::size_t> pressed_button(const draw::Screen& screen) const;
  bool active() const { return active_; }

 private:
  bool active_ = false;
  bool dragging_ = false;
  float start_x_ = 0, start_y_ = 0;
  std::string button_id_;
  std::string scroller_id_;
  float scroller_start_offset_ = 0;
};

}  // namespace window
