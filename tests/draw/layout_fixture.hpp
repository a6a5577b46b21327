// Lays out scenes written inline as scene files, with metrics that make every size exact: each
// character is half the text size wide and a line is the text size tall.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "draw/measure.hpp"
#include "draw/screen.hpp"
#include "front/scene_looks.hpp"
#include "scene/engine.hpp"
#include "scene/log.hpp"
#include "scenefile/scene_load.hpp"
#include "tests/support/temp_dir.hpp"

namespace draw {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}
}  // namespace draw

namespace testing_support {

class FixedMeasure final : public draw::Measure {
 public:
  float text_width(std::string_view text, float size, look::Weight) override {
    ++calls;
    float characters = 0;
    for (unsigned char c : text) characters += (c & 0xc0) != 0x80;
    return characters * size / 2;
  }
  float line_height(float size, look::Weight) override { return size; }
  Size image_size(std::string_view path) override {
    auto it = images.find(std::string(path));
    return it == images.end() ? Size{} : it->second;
  }
  std::map<std::string, Size> images;
  int calls = 0;
};

class SilentLog final : public scene::LogSink {
 public:
  void info(std::string_view) override {}
  void error(std::string_view, std::string_view, std::string_view) override {}
};

class LayoutTest : public ::testing::Test {
 protected:
  // Loads `yaml` (a scene file's text) into the engine and attaches its looks.
  void load(const std::string& yaml) {
    scenefile::SceneDesc desc = scenefile::load_scene(dir.write("scene.yaml", yaml), engine);
    front::attach_looks(desc, engine.scene(), looks);
  }
  draw::Screen lay(const draw::ScrollOffsets& scroll = {}, const draw::AdPreview& ads = {}) {
    return draw::lay_out(engine.scene(), front::buttons_of(engine), looks, viewport, measure,
                         scroll, ads);
  }
  static const draw::Box& box(const draw::Screen& screen, std::string_view id) {
    const draw::Box* found = screen.find(id);
    if (!found) throw std::runtime_error("no box " + std::string(id));
    return *found;
  }
  static std::size_t index(const draw::Screen& screen, std::string_view id) {
    return static_cast<std::size_t>(&box(screen, id) - screen.boxes.data());
  }
  scene::NodeHandle node(const std::string& id) const { return *engine.scene().find(id); }

  TempDir dir;
  SilentLog log;
  scene::Engine engine{log};
  draw::Looks looks;
  FixedMeasure measure;
  draw::Viewport viewport;
};

}  // namespace testing_support
