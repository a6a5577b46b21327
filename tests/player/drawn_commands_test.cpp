// `guide shot` and `guide layout` through the real binary: the boxes of the final screen after
// the script, the ad preview that follows the bridge, the PNG, and the errors of options,
// scripts, images and fonts.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/guide_run.hpp"
#include "support/temp_dir.hpp"

namespace {

// The layout has round numbers to check by hand. `note` is hidden and must never get a box, and
// clicking `go` asks the ad manager for its interstitial.
constexpr const char* scene = R"(
nodes:
  - id: page
    look: {fill: "#ffffff", padding: 20, gap: 10}
    children:
      - id: title
        look: {text: "Hello", height: 40}
      - id: go
        on_click: ads.ShowInstantiate
        look: {fill: "#1d5f8c", height: 48}
      - id: note
        shown: false
        look: {fill: "#000000", height: 10}
controllers:
  - class: admob_mannager
    id: ads
    node: page
    fields: {banner_id: b, Instant_id: i}
)";

// What the ad manager prints as the scene starts, ahead of anything the script causes.
const std::string start = "ads: init \"b\" \"i\"\nads: load\n";

using Result = testing_support::GuideRun;

// Each test gets its own temporary directory with a fresh scene.yaml, so no picture or script is
// left over from another test.
class DrawnCommands : public ::testing::Test {
 protected:
  DrawnCommands() { dir.write("scene.yaml", scene); }

  // Runs guide in the test's directory with no display of any kind.
  Result guide(const std::string& arguments) {
    // env -u drops each variable for this run alone, so neither a display nor a GTK theme set on
    // the machine can reach the program.
    return testing_support::run_in(
        dir.path().string(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u GTK_THEME " +
                                 testing_support::guide_binary + " " + arguments);
  }
  // Overwrites script.txt, so a test may call this several times.
  Result layout(const std::string& script_lines) {
    dir.write("script.txt", script_lines);
    return guide("layout scene.yaml script.txt");
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir.path() / name); }

  testing_support::TempDir dir;
};

TEST_F(DrawnCommands, LayoutPrintsTheShownBoxesAfterThePlayLines) {
  Result r = layout("");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Each line is an id, then x, y, width and height. The padding of 20 leaves 360 - 2 * 20 = 320
  // for the children, and `go` starts at 20 + 40 + 10 = 70, below the title and the gap.
  EXPECT_EQ(r.out, start +
                       "page 0 0 360 640\n"
                       "title 20 20 320 40\n"
                       "go 20 70 320 48\n");
  // Only the widths follow the new size, 200 - 2 * 20 = 160; the children's heights are fixed by
  // the scene.
  r = guide("layout scene.yaml --size 200x300");
  EXPECT_EQ(r.out, start + "page 0 0 200 300\ntitle 20 20 160 40\ngo 20 70 160 48\n");
}

// A shown banner takes 55 from the page's height, 640 to 585, and is centred at (360 - 320) / 2 =
// 20. The interstitial covers the full screen and moves nothing beneath it. Once it is closed, or
// if the banner fails, the boxes are those of the plain page.
TEST_F(DrawnCommands, AdPreviewFollowsTheBridge) {
  struct {
    const char* script;
    const char* boxes;
  } cases[] = {
      {"call ads.Showbanner\n",
       "page 0 0 360 585\ntitle 20 20 320 40\ngo 20 70 320 48\nads.banner 20 585 320 50\n"},
      {"ads ready yes\nclick go\n",
       "page 0 0 360 640\ntitle 20 20 320 40\ngo 20 70 320 48\n"
       "ads.interstitial 0 0 360 640\nads.close 304 8 48 48\n"},
      {"ads ready yes\nclick go\nads close\n",
       "page 0 0 360 640\ntitle 20 20 320 40\ngo 20 70 320 48\n"},
      {"ads fail banner\ncall ads.Showbanner\n",
       "page 0 0 360 640\ntitle 20 20 320 40\ngo 20 70 320 48\n"},
  };
  for (const auto& c : cases) {
    Result r = layout(c.script);
    EXPECT_EQ(r.status, 0) << c.script << r.err;
    // Skips the ad lines printed before the boxes, which differ from case to case; the page's box
    // is the first one.
    std::size_t boxes = r.out.find("page ");
    ASSERT_NE(boxes, std::string::npos) << c.script;
    EXPECT_EQ(r.out.substr(boxes), c.boxes) << c.script;
  }
}

TEST_F(DrawnCommands, ShotWritesAPngAtTheScaleWithTheOutputOfPlay) {
  dir.write("script.txt", "ads ready yes\nclick go\n");
  // Uses both spellings of an option, with a space and with '='. The picture is --size times
  // --scale: 200 * 2 by 300 * 2.
  Result shot = guide("shot scene.yaml script.txt --out shot.png --size 200x300 --scale=2");
  Result play = guide("play scene.yaml script.txt");
  EXPECT_EQ(shot.status, 0) << shot.err;
  // Drawing must add nothing to standard output, so a script's output reads the same under either
  // command.
  EXPECT_EQ(shot.out, play.out);
  EXPECT_EQ(shot.err, "");
  SDL_Surface* png = IMG_Load((dir.path() / "shot.png").c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 400);
  EXPECT_EQ(png->h, 600);
  SDL_FreeSurface(png);
}

// The page's fill is named, with a dark colour; the button's literal colour stays in both.
TEST_F(DrawnCommands, ShotDrawsTheThemeAskedFor) {
  // The 9 characters replaced are the quoted colour "#ffffff" with its quotes, leaving the bare
  // name `page` for the two colour sets to define.
  dir.write("themed.yaml",
            "colours: {page: \"#ffffff\"}\ndark: {page: \"#111417\", window: \"#111417\"}\n" +
                std::string(scene).replace(std::string(scene).find("\"#ffffff\""), 9, "page"));
  auto pixel = [&](const std::string& arguments, int x, int y) {
    Result r = guide("shot themed.yaml --out t.png " + arguments);
    EXPECT_EQ(r.status, 0) << r.err;
    SDL_Surface* png = IMG_Load((dir.path() / "t.png").c_str());
    // A picture that cannot be read gives all zeros, which match none of the colours expected
    // below, so the test fails instead of dereferencing null.
    if (!png) return SDL_Color{};
    // Converting to a 32-bit format makes the read below valid whatever format the PNG was loaded
    // in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Color c;
    // pitch is in bytes and the pointer steps by 4, hence the division.
    Uint32 value = static_cast<const Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x];
    SDL_GetRGBA(value, rgba->format, &c.r, &c.g, &c.b, &c.a);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    return c;
  };
  // No option, light and system must all give white. The point (5, 5) lies in the page's padding
  // of 20, so no child covers it.
  for (const char* light : {"", "--theme light", "--theme=system"}) {
    SDL_Color c = pixel(light, 5, 5);
    EXPECT_EQ(c.r + c.g + c.b, 3 * 255) << light;
  }
  SDL_Color page = pixel("--theme dark", 5, 5);
  EXPECT_EQ(page.r, 0x11);
  EXPECT_EQ(page.b, 0x17);
  // The button spans x 20 to 340 and y 70 to 118, so (100, 100) is well inside it.
  SDL_Color button = pixel("--theme dark", 100, 100);
  EXPECT_EQ(button.r, 0x1d) << "a literal colour the dark set leaves alone";
  EXPECT_EQ(guide("layout themed.yaml --theme dark").out, guide("layout themed.yaml").out)
      << "colours move no box";
}

TEST_F(DrawnCommands, BadOptionIsOneLineNamingIt) {
  struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"layout scene.yaml --size 50x50",
       "guide: --size takes WxH with each side from 120 to 4096, not '50x50'"},
      {"layout scene.yaml --size 360",
       "guide: --size takes WxH with each side from 120 to 4096, "
       "not '360'"},
      {"shot scene.yaml --out a.png --size 4097x640",
       "guide: --size takes WxH with each side from 120 to 4096, not '4097x640'"},
      {"shot scene.yaml --out a.png --scale 0.5",
       "guide: --scale takes a number from 1 to 4, "
       "not '0.5'"},
      {"shot scene.yaml --out a.png --scale two",
       "guide: --scale takes a number from 1 to 4, "
       "not 'two'"},
      {"layout scene.yaml --text-scale 2.5",
       "guide: --text-scale takes a number from 1 to 2, not '2.5'"},
      {"shot scene.yaml --out a.png --text-scale=big",
       "guide: --text-scale takes a number from 1 to 2, not 'big'"},
      {"shot scene.yaml --out a.png --size 4096x2048 --scale 2.5",
       "guide: --size times --scale is at most 8192 pixels a side"},
      {"shot scene.yaml --out", "guide: --out needs a value"},
      {"shot scene.yaml", "guide: shot needs --out FILE.png"},
      {"layout scene.yaml --out a.png", "guide: unknown option '--out'"},
      {"layout scene.yaml --colour red", "guide: unknown option '--colour'"},
      {"shot scene.yaml --out a.png --theme night",
       "guide: --theme takes light, dark or system, not 'night'"},
      {"layout scene.yaml --theme", "guide: --theme needs a value"},
  };
  for (const auto& c : cases) {
    Result r = guide(c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.err, std::string(c.message) + "\n") << c.arguments;
    // This scene prints its ad lines as soon as it starts, so empty output shows that the options
    // were refused before it ran.
    EXPECT_EQ(r.out, "") << c.arguments;
    EXPECT_FALSE(exists("a.png")) << c.arguments;
  }
}

// A failed expectation exits with 1, while a script that cannot be carried out exits with 2 and
// names its line. Neither may write the PNG.
TEST_F(DrawnCommands, FailedRunLeavesNoPicture) {
  struct {
    const char* script;
    int status;
    const char* err;
  } cases[] = {
      {"expect hidden go\n", 1, "expect failed at line 1: go is shown\n"},
      {"click nowhere\n", 2, "script.txt:1: no node 'nowhere' in the scene\n"},
      {"dance\n", 2, "script.txt:1: unknown command 'dance'\n"},
  };
  for (const auto& c : cases) {
    dir.write("script.txt", c.script);
    Result r = guide("shot scene.yaml script.txt --out shot.png");
    EXPECT_EQ(r.status, c.status) << c.script;
    EXPECT_EQ(r.err, c.err) << c.script;
    EXPECT_FALSE(exists("shot.png")) << c.script;
  }
}

TEST_F(DrawnCommands, ImageThatIsNoPngRefusesTheSceneBeforeItRuns) {
  dir.write("photo.png", "not an image at all");
  dir.write("pictured.yaml", "nodes:\n  - id: page\n    look: {image: photo.png}\n");
  Result r = guide("shot pictured.yaml --out shot.png");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "") << "nothing ran";
  EXPECT_TRUE(r.err.starts_with("pictured.yaml:3:19: cannot read image '")) << r.err;
  EXPECT_NE(r.err.find("photo.png': not a PNG file"), std::string::npos) << r.err;
  EXPECT_FALSE(exists("shot.png"));
  EXPECT_EQ(guide("play pictured.yaml").status, 0) << "play decodes no image";
}

TEST_F(DrawnCommands, FontThatCannotBeOpenedIsNamed) {
  dir.write("broken.ttf", "no font here");
  Result r = guide("shot scene.yaml --out shot.png --font broken.ttf");
  EXPECT_EQ(r.status, 2);
  // Only the start is compared, so whatever detail follows may vary.
  EXPECT_TRUE(r.err.starts_with("broken.ttf: cannot open the font")) << r.err;
  EXPECT_FALSE(exists("shot.png"));
}

TEST_F(DrawnCommands, ScenesLoadedByTheScriptBringTheirLooksAndImages) {
  dir.write("next.yaml", "nodes:\n  - id: next_page\n    look: {fill: \"#eeeeee\", height: 100}\n");
  Result r = layout("load next.yaml\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The ad manager keeps its page across the change; the new root, 100 high, is drawn over it.
  EXPECT_EQ(r.out, start +
                       "page 0 0 360 640\ntitle 20 20 320 40\ngo 20 70 320 48\n"
                       "next_page 0 0 360 100\n");

  dir.write("photo.png", "not an image at all");
  dir.write("pictured.yaml", "nodes:\n  - id: other\n    look: {image: photo.png}\n");
  r = layout("load pictured.yaml\n");
  EXPECT_EQ(r.status, 2);
  // The image is refused with its place in the loaded scene's file, not with the script's line.
  EXPECT_TRUE(r.err.starts_with("pictured.yaml:3:19: cannot read image '")) << r.err;
  EXPECT_EQ(r.out, start) << "the run stops at the load, before any box is printed";
}

// A scene's images go with it: two scenes of 200 images each load one after the other under the
// limit of 256, while the image of a node kept across the loads stays and still sizes its box.
TEST_F(DrawnCommands, AReplacedScenesImagesGoWithIt) {
  auto png = [&](const std::string& name, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(surface, (dir.path() / name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
  };
  // Its size gives the box to expect: `picture` has no height of its own, so the 30 comes from the
  // image.
  png("kept.png", 360, 30);
  // The ad manager sits on `holder`, which therefore stays through the loads and keeps `picture`
  // with it.
  dir.write("kept.yaml", R"(nodes:
  - id: holder
    children:
      - {id: picture, look: {image: kept.png}}
controllers:
  - {class: admob_mannager, id: ads, node: holder, fields: {banner_id: b, Instant_id: i}}
)");
  for (const std::string other : {"a", "b"}) {
    std::string yaml = "nodes:\n";
    for (int i = 0; i < 200; ++i) {
      const std::string name = other + std::to_string(i);
      png(name + ".png", 1, 1);
      // Hidden, so the 200 nodes add no boxes to the output, though their images still count.
      yaml += "  - {id: " + name + ", shown: false, look: {image: " + name + ".png}}\n";
    }
    dir.write(other + ".yaml", yaml);
  }
  // If images piled up, the second load would already bring 400 and pass the limit; when they are
  // released, 200 and the kept one make 201. Loading a.yaml again checks that images once released
  // can be loaded anew.
  dir.write("script.txt", "load a.yaml\nload b.yaml\nload a.yaml\n");
  Result r = guide("layout kept.yaml script.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, start + "picture 0 0 360 30\n") << "a picture gone would be no box at all";
}

}  // namespace
