// Any text given to the scene-file loader is either rejected with a SceneError or read, checked,
// resolved and built into an engine, whose frames, handlers and clicks, a scene change and a
// second build of the same scene then run without a crash, a sanitizer report or a leak.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "scene/engine.hpp"
#include "scenefile/scene_check.hpp"
#include "scenefile/scene_file.hpp"
#include "scenefile/scene_load.hpp"

namespace {

class NullLog final : public scene::LogSink {
 public:
  void info(std::string_view) override {}
  void error(std::string_view, std::string_view, std::string_view) override {}
};

bool resolves(const scenefile::SceneDesc& desc, const scene::Engine& engine) {
  try {
    scenefile::resolve(desc, engine);
    return true;
  } catch (const scenefile::SceneError&) {
    return false;
  }
}

void run(scene::Engine& engine) {
  engine.run_frame();
  const std::vector<std::shared_ptr<scene::Controller>> controllers = engine.controllers();
  for (const auto& c : controllers) {
    for (const scene::HandlerInfo& handler : c->class_info().handlers) engine.call(*c, handler);
  }
  std::vector<scene::NodeHandle> buttons;
  engine.scene().visit([&](scene::NodeHandle n) {
    if (engine.is_button(n)) buttons.push_back(n);
  });
  for (scene::NodeHandle b : buttons) engine.click(b);
  engine.press_key(scene::Engine::back_key);
  engine.run_frame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  scenefile::SceneDesc desc;
  try {
    desc = scenefile::read_scene_text(text, "fuzz.yaml");
  } catch (const scenefile::SceneError&) {
    return 0;
  }
  for (const scenefile::Warning& w : scenefile::scene_warnings(desc))
    scenefile::format_warning(desc, w);

  NullLog log;
  scene::Engine engine(log);
  if (!resolves(desc, engine)) return 0;
  scenefile::build(desc, engine);
  run(engine);
  // What the scene kept across the change may now clash with its own ids.
  engine.change_scene();
  if (!resolves(desc, engine)) return 0;
  scenefile::build(desc, engine);
  run(engine);
  return 0;
}
