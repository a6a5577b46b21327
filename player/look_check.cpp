#include "player/look_check.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "draw/resources.hpp"
#include "player/contrast.hpp"

namespace player {
namespace {

constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
// The window's default size.
constexpr int check_width = 360, check_height = 640;
constexpr look::Colour window_white{255, 255, 255, 255};
const float text_scales[] = {1, 2};
// Rounding of layout sums is no fault.
constexpr float slack = 0.5f;

// "12" or "12.5"
std::string figure(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string out = text;
  if (out.ends_with(".0")) out.resize(out.size() - 2);
  return out;
}

std::string scale_name(float scale) { return "text scale " + figure(scale); }

class LookChecker {
 public:
  LookChecker(const scenefile::SceneDesc& desc, scene::Engine& engine)
      : desc_(desc),
        engine_(engine),
        resources_(1, std::nullopt),
        found_(desc.nodes.size()),
        unfit_(desc.nodes.size()),
        squeezed_(desc.nodes.size()) {
    for (const scenefile::NodeDesc& node : desc.nodes) {
      if (!node.look || !node.look->image) continue;
      // An image that does not decode is a load error of the drawing commands; here it only
      // lays out as an empty box.
      try {
        resources_.images().load(*node.look->image);
      } catch (const std::runtime_error&) {
      }
    }
    looks_.attach(desc, engine.scene());
    for (std::size_t i = 0; i < desc.nodes.size(); ++i) {
      handles_.push_back(*engine.scene().find(desc.nodes[i].id));
      by_node_[draw::node_key(handles_.back())] = i;
    }
  }

  std::vector<scenefile::Warning> run() {
    // Each node is checked on the screen where it first shows: its nearest ancestor (or itself)
    // that the file hides shown, with every ancestor of that, and nothing else changed; the
    // screens hidden in the file come up when their button is tapped.
    std::vector<std::size_t> gate(desc_.nodes.size(), none);
    std::vector<std::size_t> gates{none};
    for (std::size_t i = 0; i < desc_.nodes.size(); ++i) {
      const scenefile::NodeDesc& node = desc_.nodes[i];
      gate[i] = !node.shown ? i : node.parent ? gate[*node.parent] : none;
      if (gate[i] == i) gates.push_back(i);
    }
    for (std::size_t g : gates) {
      show_state(g);
      for (float scale : text_scales) {
        draw::Viewport viewport{check_width, check_height, 1, scale};
        draw::Screen screen = draw::lay_out(engine_, looks_, viewport, resources_, {}, with_banner);
        for (std::size_t k = 0; k < screen.boxes.size(); ++k) {
          const draw::Box& box = screen.boxes[k];
          if (!box.node) continue;
          std::size_t i = by_node_.at(draw::node_key(*box.node));
          if (gate[i] == g) check(screen, k, i, scale);
        }
      }
    }
    show_state(none);
    std::vector<scenefile::Warning> warnings;
    for (std::size_t i = 0; i < found_.size(); ++i) {
      for (std::string& message : found_[i]) {
        warnings.push_back({desc_.nodes[i].look_mark, std::move(message)});
      }
    }
    return warnings;
  }

 private:
  // The file's own states, then `gate`'s screen alone: the other roots hidden.
  void show_state(std::size_t gate) {
    scene::Scene& scene = engine_.scene();
    for (std::size_t i = 0; i < handles_.size(); ++i)
      scene.set_shown(handles_[i], desc_.nodes[i].shown);
    if (gate == none) return;
    std::size_t root = gate;
    while (desc_.nodes[root].parent) root = *desc_.nodes[root].parent;
    for (scene::NodeHandle r : scene.roots()) {
      if (r != handles_[root]) scene.set_shown(r, false);
    }
    for (std::size_t i = gate;; i = *desc_.nodes[i].parent) {
      scene.set_shown(handles_[i], true);
      if (!desc_.nodes[i].parent) break;
    }
  }

  void check(const draw::Screen& screen, std::size_t k, std::size_t i, float scale) {
    const draw::Box& box = screen.boxes[k];
    const std::string& id = desc_.nodes[i].id;
    bool has_text = box.look && box.look->text && !box.lines.empty();
    if (scale == 1) {
      if (has_text) contrast(box, i);
      if (box.button == k) {
        if (box.rect.w < min_target || box.rect.h < min_target) {
          found_[i].push_back("button '" + id + "' is " + figure(box.rect.w) + "x" +
                              figure(box.rect.h) + " pixels, under " + figure(min_target) + "x" +
                              figure(min_target));
        }
        if (!has_something_to_read(screen, k)) {
          found_[i].push_back("button '" + id + "' has no text and no label");
        }
      }
    }
    if (has_text && !unfit_[i]) fit(screen, box, i, scale);
    // A scrolling box squeezed by what is around it shows too little to be dragged.
    if (box.scroll_max > 0 && box.rect.h < min_target && !squeezed_[i]) {
      squeezed_[i] = true;
      found_[i].push_back("scrolling box '" + id + "' is " + figure(box.rect.h) +
                          " pixels tall at " + scale_name(scale) + ", under " + figure(min_target) +
                          ": too short to scroll what it holds");
    }
  }

  // The colour under node `i`'s text: its own fill over its ancestors' fills, over the window.
  look::Colour ground(std::size_t i) const {
    const scenefile::NodeDesc& node = desc_.nodes[i];
    look::Colour under = node.parent ? ground(*node.parent) : window_white;
    return node.look && node.look->fill ? blend(*node.look->fill, under) : under;
  }

  void contrast(const draw::Box& box, std::size_t i) {
    const look::TextStyle& style = box.look->style;
    look::Colour under = ground(i);
    look::Colour ink = blend(style.colour, under);
    double ratio = contrast_ratio(ink, under);
    bool large = style.size >= large_text ||
                 (style.weight == look::Weight::bold && style.size >= large_bold_text);
    double least = large ? min_large_contrast : min_contrast;
    if (ratio >= least) return;
    char figures[64];
    std::snprintf(figures, sizeof figures, "%.2f:1 (%s on %s), under %.1f:1",
                  std::floor(ratio * 100) / 100, hex(ink).c_str(), hex(under).c_str(), least);
    found_[i].push_back("text of '" + desc_.nodes[i].id + "' has a contrast of " + figures +
                        (large ? " for large text" : ""));
  }

  static bool has_something_to_read(const draw::Screen& screen, std::size_t button) {
    for (const draw::Box& inside : screen.boxes) {
      if (inside.button != button || !inside.look) continue;
      if ((inside.look->text && !inside.look->text->empty()) || inside.look->label) return true;
    }
    return false;
  }

  // A word wider than its box is broken inside; text beyond what its scrolling box (or the page)
  // can show is cut off.
  void fit(const draw::Screen& screen, const draw::Box& box, std::size_t i, float scale) {
    const look::Look& lk = *box.look;
    const std::string& text = *draw::drawn_text(engine_, *box.node, lk);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find_first_of(" \n\t", start);
      if (end == std::string::npos) end = text.size();
      std::string word = text.substr(start, end - start);
      float w = resources_.text_width(word, box.text_size, lk.style.weight);
      if (w > box.content.w + slack) {
        unfit(i, "does not fit at " + scale_name(scale) + ": the word '" + word + "' is " +
                     figure(w) + " pixels wide, its box " + figure(box.content.w));
        return;
      }
      start = end + 1;
    }
    draw::Rect reach = page;
    if (box.scroller) {
      const draw::Box& scroller = screen.boxes[*box.scroller];
      reach = scroller.clip.intersect(page);
      reach.h += scroller.scroll_max;
    }
    float left = box.content.x, right = left, top = box.content.y + box.lines.front().y;
    float bottom = box.content.y + box.lines.back().y + box.line_height;
    for (const draw::TextLine& line : box.lines) {
      left = std::min(left, box.content.x + line.x);
      right = std::max(right, box.content.x + line.x + line.width);
    }
    std::pair<float, const char*> past[] = {{reach.y - top, "top"},
                                            {bottom - (reach.y + reach.h), "bottom"},
                                            {reach.x - left, "left"},
                                            {right - (reach.x + reach.w), "right"}};
    auto worst = std::max_element(past, past + 4);
    if (worst->first > slack) {
      unfit(i, "is cut off at " + scale_name(scale) + ": it runs " + figure(worst->first) +
                   " pixels past the " + worst->second + " of what can show of it");
    }
  }

  void unfit(std::size_t i, const std::string& what) {
    found_[i].push_back("text of '" + desc_.nodes[i].id + "' " + what);
    unfit_[i] = true;
  }

  // The window less the banner's strip at its default size and place (the bottom), which the
  // guide keeps free once it shows the banner.
  const draw::AdPreview with_banner{draw::AdPreview::Banner{}, false};
  const draw::Rect page{
      0, 0, check_width,
      check_height - static_cast<float>(with_banner.banner->height + with_banner.banner->margin)};

  const scenefile::SceneDesc& desc_;
  scene::Engine& engine_;
  draw::Resources resources_;
  draw::Looks looks_;
  std::vector<scene::NodeHandle> handles_;
  std::unordered_map<std::uint64_t, std::size_t> by_node_;
  std::vector<std::vector<std::string>> found_;
  // Nodes already warned of for fit, at a smaller text scale.
  std::vector<bool> unfit_;
  // Scrolling boxes already warned of as too short, at a smaller text scale.
  std::vector<bool> squeezed_;
};

}  // namespace

std::vector<scenefile::Warning> look_warnings(const scenefile::SceneDesc& desc,
                                              scene::Engine& engine) {
  bool any_look = false;
  for (const scenefile::NodeDesc& node : desc.nodes) any_look = any_look || node.look;
  if (!any_look) return {};
  return LookChecker(desc, engine).run();
}

}  // namespace player
