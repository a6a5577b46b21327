// The theme that `--theme system` stands for on the desktop. SDL 2 cannot ask the desktop for its
// light or dark setting; GTK's own convention can tell it: a GTK_THEME of "NAME:dark" (or of a
// theme named "NAME-dark") is a dark desktop. Anything else is light.
#pragma once

#include <string_view>

#include "look/theme.hpp"

namespace front {

// The theme of a desktop whose GTK_THEME is `gtk_theme` (null when unset).
look::Theme desktop_theme(const char* gtk_theme);
// desktop_theme() of this process's environment.
look::Theme desktop_theme();
// `choice` with system resolved by desktop_theme().
look::Theme resolve(look::ThemeChoice choice);

}  // namespace front
