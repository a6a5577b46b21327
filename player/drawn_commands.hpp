// The commands that play a script as `guide play` does and then lay out the final screen:
// `guide shot` paints it into a PNG file, `guide layout` prints its boxes. Each returns the
// exit status; a run that ends in a failed expect or an error leaves no picture.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "player/options.hpp"

namespace player {

struct DrawnRun {
  std::string scene;
  std::optional<std::string> script;
  DrawOptions options;
};

// Writes the PNG to options.out, which must be set.
int shot(const DrawnRun& run, std::istream& stdin_script, std::ostream& out, std::ostream& err);
// Prints `ID X Y W H` for each box that shows, in drawing order: its clip rect, every edge
// rounded to the nearest whole pixel.
int layout(const DrawnRun& run, std::istream& stdin_script, std::ostream& out, std::ostream& err);

}  // namespace player
