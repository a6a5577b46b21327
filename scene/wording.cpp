/*
 * Fills the {name} places of a text from left to right, and finds the first brace or place in a
 * text that does not suit its names. Both functions get a place from place_at(), so they agree on
 * where one ends.
 */
#include "scene/wording.hpp"

#include <algorithm>

namespace scene {
namespace {

// The place that starts at `at`, a '{', braces included; empty when no '}' closes it before
// another '{'.
std::string_view place_at(std::string_view text, std::size_t at) {
  const std::size_t end = text.find_first_of("{}", at + 1);
  if (end == std::string_view::npos || text[end] != '}') return {};
  return text.substr(at, end - at + 1);
}

std::string_view name_of(std::string_view place) { return place.substr(1, place.size() - 2); }

}  // namespace

std::string filled(std::string_view wording, std::initializer_list<Fill> fills) {
  std::string out;
  out.reserve(wording.size());
  std::size_t from = 0;
  for (std::size_t at = wording.find('{'); at != std::string_view::npos;
       at = wording.find('{', from)) {
    const std::string_view place = place_at(wording, at);
    // A '{' that opens no place ends the filling: the rest, later places included, is copied as it
    // stands.
    if (place.empty()) break;
    out += wording.substr(from, at - from);
    auto fill = std::find_if(fills.begin(), fills.end(),
                             [&](const Fill& f) { return f.name == name_of(place); });
    // A place without a fill stays, braces and all. A value's own braces are not filled, since the
    // search goes on in `wording`.
    out += fill == fills.end() ? place : fill->value;
    from = at + place.size();
  }
  out += wording.substr(from);
  return out;
}

std::optional<std::string> misplaced(std::string_view wording,
                                     const std::vector<std::string>& names) {
  for (std::size_t at = wording.find_first_of("{}"); at != std::string_view::npos;
       at = wording.find_first_of("{}", at + 1)) {
    const std::string_view place = wording[at] == '{' ? place_at(wording, at) : "";
    if (place.empty()) {
      return std::string("a '") + wording[at] + "' that " +
             (wording[at] == '{' ? "opens" : "closes") + " no place";
    }
    if (std::find(names.begin(), names.end(), name_of(place)) == names.end()) {
      return "the place " + std::string(place);
    }
    // Leaves `at` on the place's '}', so that the loop's `at + 1` steps past it; otherwise that
    // brace would be reported as closing no place.
    at += place.size() - 1;
  }
  return std::nullopt;
}

}  // namespace scene
