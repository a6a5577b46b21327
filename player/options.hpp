// The options of the drawing commands (`guide shot`, `guide layout`, `guide open`): the window's
// size and scale, the font, the output file, and the positional arguments between them.
#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/printable.hpp"
#include "look/theme.hpp"
#include "player/reader_options.hpp"

namespace player {

// A bad command line; what() is one printable line naming the option.
class OptionError : public std::runtime_error {
 public:
  explicit OptionError(const std::string& message)
      : std::runtime_error(console::printable(message)) {}
};

struct DrawOptions {
  std::vector<std::string> arguments;
  int width = 360, height = 640;
  float scale = 1;
  // The reader's text size, as a phone's font-size setting: every text is drawn this much larger.
  float text_scale = 1;
  std::optional<std::string> font;
  std::optional<std::string> out;
  // `--theme`: unset leaves each command its own default.
  std::optional<look::ThemeChoice> theme;
  // `guide open`'s ad preview: how long a load takes, how often an interstitial may show, and
  // how long after the start the first may.
  int ad_delay_ms = 1000;
  int ad_interval_s = 180;
  int ad_grace_s = 120;
  // `guide open --timings`: print the stages of the start; a flag, without a value.
  bool timings = false;
  // `guide layout --text`: each box's text after its place; a flag.
  bool text = false;
  // `--today` and `--data-dir`, which every command takes.
  ReaderOptions reader;
};

inline constexpr int min_side = 120, max_side = 4096;
// Of the picture itself: the size times the scale.
inline constexpr int max_pixel_side = 8192;
inline constexpr float min_scale = 1, max_scale = 4;
inline constexpr float min_text_scale = 1, max_text_scale = 2;

// Reads `args`: options as `--name VALUE` or `--name=VALUE`, anything else positional. Only the
// options named in `accepted` ("size", "scale", "text-scale", "font", "out", "theme",
// "ad-delay", "ad-interval", "ad-grace", "timings", "text", "today", "data-dir") are allowed.
DrawOptions parse_draw_options(const std::vector<std::string>& args,
                               std::initializer_list<std::string_view> accepted);

}  // namespace player
