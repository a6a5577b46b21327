// Lays out the shown part of the live scene into a Screen, in one pass over the tree:
// constraints go down, sizes come up, the parent places its children. It reads the node tree
// and which nodes are buttons; nothing of the engine that runs them.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <unordered_map>

#include "draw/ad_preview.hpp"
#include "draw/looks.hpp"
#include "draw/measure.hpp"
#include "draw/screen.hpp"
#include "scene/scene.hpp"

namespace draw {

// The window in logical pixels, its pixel scale and the reader's text scale.
struct Viewport {
  int width = 360;
  int height = 640;
  float scale = 1;
  float text_scale = 1;
};

// The smallest window the guide is made for, a small phone's: the desktop window is resized no
// smaller, and `guide check` lays the texts that controllers write out at its width.
inline constexpr int smallest_width = 320, smallest_height = 480;

// How far each scrolling box is scrolled, by node; a box that is not listed is at the top.
using ScrollOffsets = std::unordered_map<scene::NodeHandle, float>;

// Whether a node takes taps: its box is listed even when it draws nothing, and links the boxes
// below it to it.
using ButtonTest = std::function<bool(scene::NodeHandle)>;

// The text a node draws: the one a controller set on it, or else its look's. Only a look with a
// text of its own shows one, so a node's look decides where a controller's text may go.
const std::string* drawn_text(const scene::Scene& scene, scene::NodeHandle node,
                              const look::Look& look);

// How many times each node was laid out in a pass: once for each set of constraints it was
// given, however deep it lies.
using LayoutCounts = std::unordered_map<scene::NodeHandle, int>;

// Offsets beyond a box's range are clamped in the result (Box::scroll_offset). `counts`, when
// given, is added to.
Screen lay_out(const scene::Scene& scene, const ButtonTest& is_button, const Looks& looks,
               const Viewport& viewport, Measure& measure, const ScrollOffsets& scroll,
               const AdPreview& ads, LayoutCounts* counts = nullptr);

// The frames of one screen's passes kept for the next, for a caller that says what changed.
class KeptFrames {
 public:
  KeptFrames();
  ~KeptFrames();
  KeptFrames(const KeptFrames&) = delete;
  KeptFrames& operator=(const KeptFrames&) = delete;

  struct Table;

 private:
  friend Screen lay_out_part(const scene::Scene&, const ButtonTest&, const Looks&, const Viewport&,
                             Measure&, const AdPreview&, std::span<const scene::NodeHandle>,
                             KeptFrames&, LayoutCounts*);
  std::unique_ptr<Table> table_;
};

// The boxes of the node `path.back()`, of what lies below it and of `path`, its ancestors from
// its root: the boxes lay_out() would give them, unscrolled, with the other roots hidden. An empty
// `path` is the whole screen. Each node but the ancestors is laid out once for `kept`, at each of
// its constraints, and taken from it afterwards: the caller keeps every pass of `kept` to the same
// looks, viewport and measure, and changes nothing between them but what is shown along `path`.
Screen lay_out_part(const scene::Scene& scene, const ButtonTest& is_button, const Looks& looks,
                    const Viewport& viewport, Measure& measure, const AdPreview& ads,
                    std::span<const scene::NodeHandle> path, KeptFrames& kept,
                    LayoutCounts* counts = nullptr);

// The frames of a window's last pass, for the next.
class LiveFrames {
 public:
  LiveFrames();
  ~LiveFrames();
  LiveFrames(const LiveFrames&) = delete;
  LiveFrames& operator=(const LiveFrames&) = delete;

  struct Tables;

 private:
  friend Screen lay_out_live(const scene::Scene&, const ButtonTest&, const Looks&, const Viewport&,
                             Measure&, const ScrollOffsets&, const AdPreview&, LiveFrames&,
                             const std::function<bool()>&, LayoutCounts*);
  std::unique_ptr<Tables> tables_;
};

// Thrown by lay_out_live() when its `give_up` says so.
struct LayoutGivenUp {};

// lay_out(), taking again each frame of the last pass under which the looks and what is shown
// are as they were, so that an input that changes a little lays out that little. `give_up` is
// asked before each node laid out anew; when it answers true the pass ends with LayoutGivenUp,
// and `frames` are as they were.
Screen lay_out_live(const scene::Scene& scene, const ButtonTest& is_button, const Looks& looks,
                    const Viewport& viewport, Measure& measure, const ScrollOffsets& scroll,
                    const AdPreview& ads, LiveFrames& frames, const std::function<bool()>& give_up,
                    LayoutCounts* counts = nullptr);

}  // namespace draw
