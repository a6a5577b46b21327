// The drawing's caches after a reader has seen every page of the bundled guide once, at the phone
// size of draw_bench (360 x 640 logical, scale 2), painted in software: the wrap and texture
// caches' entries and bytes against their bounds, and the texture cache right after the start,
// which should hold the start screen's texts and nothing of the pages not shown.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "bench/bundled_guide.hpp"
#include "bench/guide_scene.hpp"
#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "draw/offscreen.hpp"
#include "draw/painter.hpp"
#include "draw/resources.hpp"
#include "draw/texture_cache.hpp"
#include "draw/wrapped_text.hpp"
#include "front/scene_looks.hpp"
#include "scenefile/scene_load.hpp"

namespace {

const draw::Viewport phone{360, 640, 2, 1};

// The distinct texts a paint of `screen` rasterises: each line that shows, by what the texture
// cache keys it on (its string, size, weight and colour; the scale is the same for all).
std::size_t shown_text_lines(const draw::Screen& screen) {
  using Key = std::tuple<std::string, float, int, std::uint32_t>;
  std::set<Key> texts;
  const std::vector<bool> hidden = draw::hidden_under_opaque(screen);
  for (std::size_t i = 0; i < screen.boxes.size(); ++i) {
    const draw::Box& b = screen.boxes[i];
    if (hidden[i] || b.clip.empty() || !b.look || !b.look->text) continue;
    const look::TextStyle& style = b.look->style;
    const look::Colour c = style.colour;
    const std::uint32_t colour =
        (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
    for (const draw::TextLine& line : b.lines) {
      const float top = b.content.y + line.y;
      if (top > b.clip.y + b.clip.h || top + b.line_height < b.clip.y) continue;
      if (line.text.empty()) continue;
      texts.emplace(line.text, b.text_size, static_cast<int>(style.weight), colour);
    }
  }
  return texts.size();
}

// The guide loaded and painted; a page is reached by clicking a button that the page on show
// lays out, found by the handler its on_click names.
class Reader {
 public:
  Reader() : resources_(phone.scale, std::nullopt), painter_(canvas_.renderer(), resources_) {
    for (const scenefile::NodeDesc& node : guide_.desc.nodes) {
      if (node.on_click) {
        buttons_[node.on_click->controller + "." + node.on_click->handler].push_back(node.id);
      }
    }
    paint();
  }

  void click(const std::string& handler) {
    auto ids = buttons_.find(handler);
    if (ids == buttons_.end()) throw std::runtime_error("no button runs " + handler);
    for (const std::string& id : ids->second) {
      const draw::Box* box = screen_.find(id);
      if (!box || box->rect.empty()) continue;
      guide_.tap(id);
      paint();
      return;
    }
    throw std::runtime_error("no button on the page runs " + handler);
  }
  void press_back() {
    guide_.engine.press_key(scene::Engine::back_key);
    guide_.engine.run_frame();
    paint();
  }

  const draw::Screen& screen() const { return screen_; }
  const draw::TextureCache& textures() const { return painter_.textures(); }
  const draw::WrapCache& wraps() { return resources_.wrap_cache(); }
  std::size_t short_widths() const { return resources_.short_widths(); }
  int pages() const { return pages_; }
  const bench::QuietLog& log() const { return guide_.log; }

 private:
  void paint() {
    screen_ = draw::lay_out(guide_.engine.scene(), front::buttons_of(guide_.engine), guide_.looks,
                            phone, resources_, {}, {});
    painter_.paint(screen_, phone);
    SDL_RenderFlush(canvas_.renderer());
    ++pages_;
  }

  bench::BundledGuide guide_;
  draw::Canvas canvas_{static_cast<int>(phone.width * phone.scale),
                       static_cast<int>(phone.height* phone.scale)};
  draw::Resources resources_;
  draw::Painter painter_;
  draw::Screen screen_;
  std::map<std::string, std::vector<std::string>> buttons_;
  int pages_ = 0;
};

constexpr std::string_view topics[] = {
    "WeekByWeek_Buttn",     "TenTips_Button",      "Symptoms_Button",   "PregPlanning_Button",
    "PregDiet_Button",      "Parental_Care_Buttn", "NewBorn_Button",    "Infertility_Button",
    "Exercises_Button",     "ChildHealth_Button",  "ChildBirth_Button", "BirthControll_Button",
    "BabyDvelopment_Button"};
constexpr std::string_view diet_pages[] = {"One_Buttn",   "Two_Button",  "Three_Button",
                                           "Four_Button", "Five_Button", "Six_Button"};

// Every page once, starting on the main menu: the pregnancy guide's menu and its topics (the
// week index and its 39 weeks among them), the diet guide's menu and its pages, the about page
// and the quit prompt.
void visit_every_page(Reader& reader) {
  reader.click("hub.GuideMainButton");
  for (std::string_view topic : topics) {
    reader.click("hub." + std::string(topic));
    if (topic == "WeekByWeek_Buttn") {
      for (int week = 1; week <= 39; ++week) {
        reader.click("weeks.Week" + std::to_string(week) + "Button");
        reader.click("weeks.BackButton");
      }
    }
    reader.click("hub.BackToHome_Button");
  }
  reader.click("hub.BackToHomeButton");
  reader.click("hub.DietMainButton");
  for (std::string_view page : diet_pages) {
    reader.click("diet." + std::string(page));
    reader.click("diet.BackToMenu_Button");
  }
  reader.click("diet.BackToHomeButton");
  reader.click("side.Button_One");
  reader.click("side.Button_Two");
  reader.press_back();
  reader.click("hub.NoBtnClicked");
}

void caches_after_every_page(benchmark::State& state) {
  for (auto _ : state) {
    try {
      Reader reader;
      state.counters["start_text_lines"] = static_cast<double>(shown_text_lines(reader.screen()));
      state.counters["start_textures"] = static_cast<double>(reader.textures().size());
      state.counters["start_wraps"] = static_cast<double>(reader.wraps().size());
      visit_every_page(reader);
      if (reader.log().failed()) throw std::runtime_error(reader.log().first_error());
      state.counters["pages_painted"] = reader.pages();
      state.counters["wraps"] = static_cast<double>(reader.wraps().size());
      state.counters["wrap_bytes"] = static_cast<double>(reader.wraps().bytes());
      state.counters["wrap_max_entries"] = draw::WrapCache::max_entries;
      state.counters["wrap_max_bytes"] = draw::WrapCache::max_bytes;
      state.counters["short_widths"] = static_cast<double>(reader.short_widths());
      state.counters["short_widths_max"] = draw::Resources::max_short_widths;
      state.counters["textures"] = static_cast<double>(reader.textures().size());
      // Four bytes a pixel, as the cache's bound counts them.
      state.counters["texture_bytes"] = static_cast<double>(reader.textures().pixels() * 4);
      state.counters["texture_max_entries"] = draw::TextureCache::max_entries;
      state.counters["texture_max_bytes"] = static_cast<double>(draw::TextureCache::max_pixels * 4);
    } catch (const std::exception& problem) {
      state.SkipWithError(problem.what());
      return;
    }
  }
}
BENCHMARK(caches_after_every_page)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
