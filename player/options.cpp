/*
 * Turns a command's arguments into DrawOptions in one pass from left to right. parse_draw_options
 * splits each option into a name and a value, and the small readers above it turn the value's text
 * into a checked number, size, duration or theme. The first bad argument ends the parse with an
 * OptionError, so a caller gets either complete options or none. An option given twice keeps its
 * last value. Size and scale are checked together after the loop, because they may come in either
 * order.
 */
#include "player/options.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "console/printable.hpp"
#include "dating/calendar.hpp"

namespace player {
namespace {

// `takes` completes the sentence: `--theme=blue` gives "guide: --theme takes light, dark or
// system, not 'blue'".
[[noreturn]] void bad(const std::string& option, const std::string& takes,
                      const std::string& value) {
  throw OptionError("guide: --" + option + " takes " + takes + ", not '" + console::excerpt(value) +
                    "'");
}

// The whole text must be used up: "12px" returns false although `value` is already 12. Empty text
// and numbers too large for an int fail too, but "-5" passes, so callers check the range
// themselves.
bool whole_number(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

void read_size(const std::string& value, DrawOptions& options) {
  const std::string takes =
      "WxH with each side from " + std::to_string(min_side) + " to " + std::to_string(max_side);
  // Splits at the first x: "360x640" gives 360 and 640, while "360x640x2" leaves "640x2" for the
  // height, which whole_number refuses.
  std::size_t x = value.find('x');
  if (x == std::string::npos) bad("size", takes, value);
  int w = 0, h = 0;
  if (!whole_number(std::string_view(value).substr(0, x), w) ||
      !whole_number(std::string_view(value).substr(x + 1), h) || w < min_side || w > max_side ||
      h < min_side || h > max_side) {
    bad("size", takes, value);
  }
  // Written only once both sides have passed.
  options.width = w;
  options.height = h;
}

// A number from `least` to `most`, written as a whole number or a decimal.
float read_number(const std::string& option, float least, float most, const std::string& value) {
  float number = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The comparisons are negated so that NaN, which from_chars can read from "nan", is refused: it
  // compares false with everything.
  if (error != std::errc() || end != value.data() + value.size() || !(number >= least) ||
      !(number <= most)) {
    // A stream writes the limits as 1 and 4, where std::to_string would write 1.000000.
    std::ostringstream takes;
    takes << "a number from " << least << " to " << most;
    bad(option, takes.str(), value);
  }
  return number;
}

// Whole milliseconds or seconds, up to a day.
int read_duration(const std::string& option, const std::string& unit, const std::string& value) {
  int amount = 0;
  // One day in either unit; both limits fit an int.
  int most = unit == "milliseconds" ? 86'400'000 : 86'400;
  if (!whole_number(value, amount) || amount < 0 || amount > most) {
    bad(option, "whole " + unit + " from 0 to " + std::to_string(most), value);
  }
  return amount;
}

look::ThemeChoice read_theme(const std::string& value) {
  if (value == "light") return look::ThemeChoice::light;
  if (value == "dark") return look::ThemeChoice::dark;
  if (value == "system") return look::ThemeChoice::system;
  bad("theme", "light, dark or system", value);
}

}  // namespace

DrawOptions parse_draw_options(const std::vector<std::string>& args,
                               std::initializer_list<std::string_view> accepted) {
  DrawOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A single dash does not make an option, so "-x" is positional.
    if (!arg.starts_with("--")) {
      options.arguments.push_back(arg);
      continue;
    }
    std::size_t equals = arg.find('=');
    // In "--size=1x2" the equals sign is at 6, so four characters from 2 give "size".
    std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (std::find(accepted.begin(), accepted.end(), name) == accepted.end()) {
      throw OptionError("guide: unknown option '" + console::excerpt(arg) + "'");
    }
    // Flags are settled before a value is looked for; otherwise `--text SCENE` would take the
    // scene as its value.
    if (name == "timings" || name == "text") {
      if (equals != std::string::npos) throw OptionError("guide: --" + name + " takes no value");
      (name == "timings" ? options.timings : options.text) = true;
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // Stepping `i` keeps the value from being read again as an argument. It is taken as it
      // stands, even if it starts with "--".
      value = args[++i];
    } else {
      throw OptionError("guide: --" + name + " needs a value");
    }
    if (name == "size") {
      read_size(value, options);
    } else if (name == "scale") {
      options.scale = read_number(name, min_scale, max_scale, value);
    } else if (name == "text-scale") {
      options.text_scale = read_number(name, min_text_scale, max_text_scale, value);
    } else if (name == "ad-delay") {
      options.ad_delay_ms = read_duration(name, "milliseconds", value);
    } else if (name == "ad-interval") {
      options.ad_interval_s = read_duration(name, "seconds", value);
    } else if (name == "ad-grace") {
      options.ad_grace_s = read_duration(name, "seconds", value);
    } else if (name == "theme") {
      options.theme = read_theme(value);
    } else if (value.empty()) {
      throw OptionError("guide: --" + name + " needs a value");
    } else if (name == "font") {
      options.font = value;
    } else if (name == "today") {
      options.reader.today = dating::parse_iso(value);
      if (!options.reader.today) bad(name, "a date written YYYY-MM-DD", value);
    } else if (name == "data-dir") {
      options.reader.data_dir = value;
    } else {
      // Of the documented names only "out" gets this far; a new option needs its own branch above,
      // or its value would become the output file.
      options.out = value;
    }
  }
  // Each side may be large or the scale high, not both: a picture of 16384 pixels a side would
  // take a gigabyte.
  if (std::max(options.width, options.height) * options.scale > max_pixel_side) {
    // A side of 4096 at scale 2 is exactly 8192 and passes; at scale 3 it is 12288 and ends here.
    throw OptionError("guide: --size times --scale is at most " + std::to_string(max_pixel_side) +
                      " pixels a side");
  }
  return options;
}

}  // namespace player
