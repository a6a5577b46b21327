// What `--theme system` becomes on the desktop: dark only where GTK_THEME names a dark theme.
#include "front/system_theme.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SystemTheme, DarkOnlyForAGtkThemeThatIsDark) {
  struct {
    const char* gtk_theme;
    look::Theme theme;
  } cases[] = {
      {nullptr, look::Theme::light},
      {"", look::Theme::light},
      {"Adwaita", look::Theme::light},
      {"Adwaita:dark", look::Theme::dark},
      {"Adwaita-dark", look::Theme::dark},
      {"Arc:darker", look::Theme::light},
      {"HighContrast:dark", look::Theme::dark},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(front::desktop_theme(c.gtk_theme), c.theme) << (c.gtk_theme ? c.gtk_theme : "unset");
  }
  EXPECT_EQ(front::resolve(look::ThemeChoice::dark), look::Theme::dark);
  EXPECT_EQ(front::resolve(look::ThemeChoice::light), look::Theme::light);
}

}  // namespace
