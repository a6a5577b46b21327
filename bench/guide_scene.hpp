// The guide's scene built in code for the benchmarks: the home menu, the categories screen with
// 13 titles and 13 content panels, a side menu, 39 week pages tagged "LevelPannels" inside the
// week-by-week panel, the diet guide's screens, the two home menus and the quit prompt, with the
// controllers that drive them. A scene grows by filler content and by more tagged pages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scene/engine.hpp"
#include "scene/log.hpp"
#include "scene/registry.hpp"

namespace bench {

// Drops debug lines and keeps the first failure, so that a benchmark can refuse to time one.
class QuietLog final : public scene::LogSink {
 public:
  void info(std::string_view) override {}
  void error(std::string_view cls, std::string_view op, std::string_view message) override;
  bool failed() const { return !first_error_.empty(); }
  const std::string& first_error() const { return first_error_; }

 private:
  std::string first_error_;
};

class GuideScene {
 public:
  // Installs the ad bridge that does nothing, then builds the nodes and the controllers: "ads"
  // (admob_mannager), "hub" (GameManager), "hub1" (GameManager1), "side" (SideMenuPannel),
  // "weeks" (WeekByWeek) and "diet" (DietManagr). Throws when a class or a field is missing.
  GuideScene();

  scene::Engine& engine() { return engine_; }
  const QuietLog& log() const { return log_; }
  scene::Controller& controller(std::string_view id);
  // The handler `name` of the controller `id`; throws when either is missing.
  const scene::HandlerInfo& handler(std::string_view id, std::string_view name);
  void call(std::string_view id, std::string_view name);

  // Adds `count` shown content nodes, in blocks of ten, spread over the week pages and the content
  // panels of the hub and the diet guide.
  void add_filler(std::size_t count);
  // Adds `count` hidden pages tagged "LevelPannels", spread over the hub's content panels.
  void add_tagged_pages(std::size_t count);

 private:
  scene::NodeHandle node(std::string id, bool shown, std::string_view tag,
                         scene::NodeHandle parent);
  scene::NodeHandle root(std::string id, bool shown);
  scene::Controller& add(std::string_view class_name, std::string id, scene::NodeHandle node);
  void bind(scene::Controller& c, std::string_view field, std::string_view node_id);
  void set_text(scene::Controller& c, std::string_view field, std::string_view text);
  void build_hub();
  void build_diet();
  void add_controllers();

  QuietLog log_;
  scene::Engine engine_{log_};
  std::vector<scene::NodeHandle> hub_panels_;
  std::vector<scene::NodeHandle> content_panels_;
  std::size_t filler_blocks_ = 0;
  std::size_t extra_pages_ = 0;
};

}  // namespace bench
