// The commands that need the drawing layer: `guide shot` and `guide layout` play a script as
// `guide play` does, then paint the final screen into a PNG file or print its boxes; `guide
// check` of a scene with looks warns of them too. Each returns the exit status; a run that ends
// in a failed expect or an error leaves no picture.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "player/options.hpp"

namespace drawn {

struct DrawnRun {
  std::string scene;
  std::optional<std::string> script;
  player::DrawOptions options;
};

// Writes the PNG to options.out, which must be set.
int shot(const DrawnRun& run, std::istream& stdin_script, std::ostream& out, std::ostream& err);
// Prints `ID X Y W H` for each box that shows, in drawing order: its clip rect, every edge
// rounded to the nearest whole pixel; with options.text, a tab and the box's text as drawn.
int layout(const DrawnRun& run, std::istream& stdin_script, std::ostream& out, std::ostream& err);

// `guide check SCENE`: loads the scene and prints its warnings, of the looks too; 0 when it
// loads.
int check_with_looks(const std::string& scene_path, std::ostream& out, std::ostream& err);

}  // namespace drawn
