// Draws the pregnancy guide's topic icons into FOLDER/NAME.png, and their night versions into
// FOLDER/NAME-night.png: 64-pixel squares on a clear ground, in the guide's accent colour and in
// its light night one, shown at 32 logical pixels so that they stay sharp at scale 2. The icons
// in content/icons/ are this program's output; a test draws them again and compares.
//
//     guide-icons FOLDER
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "draw/png_write.hpp"
#include "icons/canvas.hpp"

namespace {

using icons::Canvas;

constexpr int size = 64;
constexpr float stroke = 5;

struct Icon {
  const char* name;
  std::function<void(Canvas&)> draw;
};

const std::vector<Icon> topic_icons = {
    // A calendar page with its rings and a marked day.
    {"week_by_week",
     [](Canvas& c) {
       c.rounded_outline({8, 12}, {56, 56}, 8, stroke);
       c.rounded({8, 12}, {56, 26}, 8);
       c.rounded({8, 20}, {56, 26}, 0);
       c.line({20, 6}, {20, 16}, stroke);
       c.line({44, 6}, {44, 16}, stroke);
       for (float x : {20.0f, 32.0f, 44.0f}) c.circle({x, 36}, 3.2f);
       c.circle({20, 47}, 3.2f);
       c.rounded({27, 41}, {49, 53}, 3);
     }},
    // A clipboard with a tick: the check-ups.
    {"antenatal_care",
     [](Canvas& c) {
       c.rounded_outline({12, 10}, {52, 58}, 7, stroke);
       c.rounded({22, 5}, {42, 16}, 4);
       c.line({22, 36}, {29, 44}, stroke);
       c.line({29, 44}, {43, 28}, stroke);
     }},
    // A clock: timing the contractions.
    {"childbirth",
     [](Canvas& c) {
       c.ring({32, 35}, 21, stroke);
       c.rounded({27, 4}, {37, 10}, 2);
       c.line({32, 10}, {32, 14}, stroke);
       c.line({32, 35}, {32, 23}, stroke);
       c.line({32, 35}, {41, 40}, stroke);
       c.line({50, 13}, {54, 17}, stroke);
     }},
    // A blister strip of pills.
    {"birth_control",
     [](Canvas& c) {
       c.rounded_outline({8, 14}, {56, 50}, 9, stroke);
       for (float x : {21.0f, 32.0f, 43.0f}) {
         c.circle({x, 26}, 4.2f);
         c.circle({x, 38}, 4.2f);
       }
       c.circle({43, 38}, 4.2f, false);
       c.ring({43, 38}, 3.4f, 1.6f);
     }},
    // A baby's bottle.
    {"newborn",
     [](Canvas& c) {
       c.rounded_outline({20, 24}, {44, 58}, 7, stroke);
       c.rounded({18, 18}, {46, 25}, 2);
       c.polygon({{26, 18}, {38, 18}, {35, 9}, {29, 9}});
       c.circle({32, 8}, 3.5f);
       c.line({27, 37}, {33, 37}, 3);
       c.line({27, 45}, {33, 45}, 3);
     }},
    // Three building blocks, growing.
    {"baby_development",
     [](Canvas& c) {
       c.rounded_outline({6, 40}, {24, 58}, 4, stroke);
       c.rounded_outline({23, 28}, {41, 58}, 4, stroke);
       c.rounded_outline({40, 14}, {58, 58}, 4, stroke);
       c.circle({15, 49}, 3);
     }},
    // A thermometer.
    {"child_health",
     [](Canvas& c) {
       c.circle({32, 48}, 11);
       c.rounded({24, 6}, {40, 44}, 8);
       c.rounded({29, 11}, {35, 44}, 3, false);
       c.circle({32, 48}, 6, false);
       c.circle({32, 48}, 4.5f);
       c.line({32, 24}, {32, 46}, 3.5f);
       for (float y : {16.0f, 24.0f, 32.0f}) c.line({44, y}, {49, y}, 3);
     }},
    // Two rings linked: two people trying together.
    {"infertility",
     [](Canvas& c) {
       c.ring({24, 34}, 14, stroke);
       c.ring({40, 34}, 14, stroke);
     }},
    // A dumbbell.
    {"exercises",
     [](Canvas& c) {
       c.line({18, 32}, {46, 32}, stroke);
       c.rounded({8, 20}, {18, 44}, 3);
       c.rounded({46, 20}, {56, 44}, 3);
       c.rounded({3, 25}, {9, 39}, 2);
       c.rounded({55, 25}, {61, 39}, 2);
     }},
    // An apple with its leaf.
    {"pregnancy_diet",
     [](Canvas& c) {
       c.circle({24, 38}, 17);
       c.circle({40, 38}, 17);
       c.circle({32, 22}, 4, false);
       c.line({32, 22}, {34, 10}, 4);
       c.polygon({{36, 14}, {46, 6}, {52, 8}, {44, 16}});
     }},
    // A seedling: something to plan and grow.
    {"pregnancy_planning",
     [](Canvas& c) {
       c.line({32, 58}, {32, 28}, stroke);
       c.polygon({{32, 32}, {14, 28}, {8, 14}, {24, 14}});
       c.polygon({{32, 26}, {42, 10}, {58, 8}, {52, 22}});
       c.line({16, 58}, {48, 58}, stroke);
     }},
    // A light bulb: tips.
    {"ten_tips",
     [](Canvas& c) {
       c.ring({32, 26}, 16, stroke);
       c.rounded({22, 38}, {42, 44}, 0, false);
       c.line({25, 38}, {25, 44}, stroke);
       c.line({39, 38}, {39, 44}, stroke);
       c.line({25, 47}, {39, 47}, stroke);
       c.line({27, 55}, {37, 55}, stroke);
     }},
    // A heartbeat line in a heart: what the body tells you.
    {"signs_symptoms",
     [](Canvas& c) {
       c.circle({22, 24}, 13);
       c.circle({42, 24}, 13);
       c.polygon({{10, 30}, {54, 30}, {32, 56}});
       c.polygon({{11, 31}, {53, 31}, {32, 49}}, false);
       c.circle({22, 24}, 8.5f, false);
       c.circle({42, 24}, 8.5f, false);
       c.rounded({14, 26}, {50, 34}, 0, false);
       c.line({6, 32}, {22, 32}, 3.5f);
       c.line({22, 32}, {27, 22}, 3.5f);
       c.line({27, 22}, {34, 42}, 3.5f);
       c.line({34, 42}, {39, 32}, 3.5f);
       c.line({39, 32}, {58, 32}, 3.5f);
     }},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: guide-icons FOLDER\n", stderr);
    return 2;
  }
  try {
    // The bundled guide's `accent_ink`, by day on white cards and at night on dark ones.
    const struct {
      const char* suffix;
      std::uint8_t r, g, b;
    } themes[] = {{"", 0x1d, 0x5f, 0x8c}, {"-night", 0x8c, 0xb8, 0xdc}};
    for (const Icon& icon : topic_icons) {
      Canvas canvas(size);
      icon.draw(canvas);
      for (const auto& theme : themes) {
        const std::vector<std::uint8_t> pixels = canvas.rgba(theme.r, theme.g, theme.b);
        draw::write_png(std::string(argv[1]) + "/" + icon.name + theme.suffix + ".png",
                        pixels.data(), size, size, size * 4);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "guide-icons: %s\n", e.what());
    return 2;
  }
  return 0;
}
