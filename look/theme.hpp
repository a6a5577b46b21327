// The two colour sets a scene may have: the usual light one, and the dark one that a reader
// picks for the night (or that the phone's setting picks). Standard library only.
#pragma once

#include <optional>
#include <string_view>

namespace look {

enum class Theme { light, dark };

// What a reader may ask for: one of the two, or whatever the system is set to.
enum class ThemeChoice { light, dark, system };

constexpr std::string_view theme_name(Theme theme) {
  return theme == Theme::dark ? "dark" : "light";
}

}  // namespace look
