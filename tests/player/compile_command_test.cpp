// `guide compile`: the bundled guide drawn from its compiled form as from its YAML, and a scene
// with a warning, or one that does not load, left uncompiled.
#include "drawn/compile_command.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "draw/offscreen.hpp"
#include "draw/resources.hpp"
#include "front/scene_looks.hpp"
#include "scene/engine.hpp"
#include "scenefile/compiled_scene.hpp"
#include "support/engine_fixture.hpp"
#include "support/guide_run.hpp"
#include "support/temp_dir.hpp"

namespace {

const std::string bundled = GUIDE_SOURCE_DIR "/content/guide.yaml";

// One form of the guide loaded with its looks and images, ready to tap and draw.
struct Loaded {
  explicit Loaded(const std::string& compiled) : engine(log), resources(1, std::nullopt) {
    if (compiled.empty()) {
      front::load_with_looks(bundled, engine, resources.images(), looks);
    } else {
      scenefile::SceneDesc desc = scenefile::load_compiled_scene(compiled, engine);
      front::add_compiled_looks(desc, engine.scene(), resources.images(), looks);
    }
    engine.run_frame();
  }
  void tap(const std::string& id) {
    std::optional<scene::NodeHandle> node = engine.scene().find(id);
    ASSERT_TRUE(node) << id;
    engine.click(*node);
    engine.run_frame();
  }
  // The screen's pixels at 360x640.
  std::string pixels(look::Theme theme) {
    looks.set_theme(theme);
    const draw::Viewport viewport{360, 640, 1, 1};
    draw::Screen screen = draw::lay_out(engine.scene(), front::buttons_of(engine), looks, viewport,
                                        resources, draw::ScrollOffsets{}, draw::AdPreview{});
    draw::Canvas canvas(360, 640);
    draw::Painter(canvas.renderer(), resources).paint(screen, viewport);
    SDL_RenderFlush(canvas.renderer());
    SDL_Surface* s = canvas.surface();
    return std::string(static_cast<const char*>(s->pixels), std::size_t(s->pitch) * s->h);
  }

  testing_support::Recorder recorder;
  testing_support::RecordingLog log{recorder};
  scene::Engine engine;
  draw::Resources resources;
  draw::Looks looks;
};

TEST(CompileCommand, TheCompiledGuideDrawsAsItsYaml) {
  testing_support::TempDir dir;
  const std::string compiled = (dir.path() / "guide.scene").string();
  std::ostringstream out, err;
  ASSERT_EQ(drawn::compile(bundled, compiled, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "");
  // The start screen with its icons' menu, a week page with its chart, a topic, the about page.
  const std::vector<std::vector<std::string>> roads = {
      {},
      {"main_guide_button"},
      {"main_guide_button", "week_by_week_button", "week_button_12"},
      {"main_guide_button", "week_by_week_button", "week_button_30"},
      {"main_about_button"},
  };
  for (const std::vector<std::string>& road : roads) {
    SCOPED_TRACE(road.empty() ? "start" : road.back());
    Loaded yaml(""), binary(compiled);
    for (const std::string& id : road) {
      yaml.tap(id);
      binary.tap(id);
    }
    for (look::Theme theme : {look::Theme::light, look::Theme::dark}) {
      EXPECT_TRUE(yaml.pixels(theme) == binary.pixels(theme)) << look::theme_name(theme);
    }
    EXPECT_EQ(binary.recorder.events, yaml.recorder.events);
  }
}

TEST(CompileCommand, LeavesAFileUnwrittenForAWarningOrAFault) {
  testing_support::TempDir dir;
  // The side menu's four references are expected: leaving them unset is a warning each.
  dir.write("warned.yaml",
            "nodes:\n  - id: a\ncontrollers:\n  - {class: SideMenuPannel, id: p, node: a}\n");
  dir.write("broken.yaml", "nodes:\n  - id: a\n  - id: a\n");
  const std::string run = testing_support::guide_binary + " compile ";
  testing_support::GuideRun warned =
      testing_support::run_in(dir.path().string(), run + "warned.yaml --out warned.scene");
  EXPECT_EQ(warned.status, 1);
  EXPECT_NE(warned.out.find("warned.yaml:4:5: warning: SideMenuPannel 'p' leaves expected "
                            "reference PannelOne unset\n"),
            std::string::npos)
      << warned.out;
  EXPECT_EQ(warned.err, "guide: warned.yaml is not compiled: it has 4 warnings\n");
  testing_support::GuideRun broken =
      testing_support::run_in(dir.path().string(), run + "broken.yaml --out broken.scene");
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.err, "broken.yaml:3:9: duplicate node id 'a'\n");
  for (const char* name : {"warned.scene", "broken.scene"}) {
    EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
  }
  // A file that cannot be written is named with the reason, on one line.
  dir.write("good.yaml", "nodes:\n  - id: a\n");
  testing_support::GuideRun unwritable =
      testing_support::run_in(dir.path().string(), run + "good.yaml --out missing/good.scene");
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_EQ(unwritable.err,
            "missing/good.scene: cannot write the compiled scene: No such file or directory\n");
}

}  // namespace
