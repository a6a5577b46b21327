/*
 * Settles a theme choice: light and dark stand as given, and system is read from the end of
 * GTK_THEME at each call.
 */
#include "front/system_theme.hpp"

#include <cstdlib>

namespace front {

look::Theme desktop_theme(const char* gtk_theme) {
  // Null becomes an empty name, which gives light; so does a bare "dark", which lacks the
  // separator.
  const std::string_view name = gtk_theme ? gtk_theme : "";
  // "Adwaita:dark" asks for a theme's dark variant; "Adwaita-dark" names a dark theme.
  return name.ends_with(":dark") || name.ends_with("-dark") ? look::Theme::dark
                                                            : look::Theme::light;
}

look::Theme desktop_theme() { return desktop_theme(std::getenv("GTK_THEME")); }

look::Theme resolve(look::ThemeChoice choice) {
  switch (choice) {
    case look::ThemeChoice::light:
      return look::Theme::light;
    case look::ThemeChoice::dark:
      return look::Theme::dark;
    case look::ThemeChoice::system:
      break;
  }
  return desktop_theme();
}

}  // namespace front
