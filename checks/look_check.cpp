#include "checks/look_check.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

#include "checks/contrast.hpp"
#include "checks/screen_rules.hpp"
#include "draw/images.hpp"
#include "draw/layout.hpp"
#include "draw/looks.hpp"
#include "draw/resources.hpp"
#include "front/scene_looks.hpp"
#include "steps/ad_manager.hpp"

namespace checks {
namespace {

constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
// The window's default size.
constexpr int check_width = 360, check_height = 640;
const float text_scales[] = {1, 2};

class LookChecker {
 public:
  LookChecker(const scenefile::SceneDesc& desc, scene::Engine& engine)
      : desc_(desc),
        engine_(engine),
        resources_(1, std::nullopt),
        found_(desc.nodes.size()),
        unfit_(desc.nodes.size()),
        squeezed_(desc.nodes.size()) {
    // An image that does not decode is a load error of the drawing commands; here it only lays
    // out as an empty box.
    front::add_looks(desc, engine.scene(), resources_.images(), looks_,
                     front::BadImages::lay_out_empty);
    std::unordered_map<std::string_view, std::size_t> by_id;
    for (std::size_t i = 0; i < desc.nodes.size(); ++i) {
      handles_.push_back(*engine.scene().find(desc.nodes[i].id));
      by_node_[handles_.back()] = i;
      by_id[desc.nodes[i].id] = i;
    }
    for (const scenefile::ControllerDesc& c : desc.controllers) {
      const scene::Controller* controller = engine.find_controller(c.id);
      for (const scenefile::ReferenceDesc& r : c.references) {
        if (!r.field->texts_set || !controller) continue;
        auto node = by_id.find(r.node);
        if (node != by_id.end()) {
          written_[node->second].push_back({c.id, r.field->texts_set(*controller)});
        }
      }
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
    // Each screen is laid out once a text scale, and only along the way to its gate: what lies
    // off that way is as the file has it, and is laid out once for all the screens.
    draw::KeptFrames kept[std::size(text_scales)];
    draw::KeptFrames kept_narrow;
    for (std::size_t g : gates) {
      const std::vector<scene::NodeHandle> path = show_state(g);
      check_written(g, gate, path, kept_narrow);
      for (std::size_t s = 0; s < std::size(text_scales); ++s) {
        const float scale = text_scales[s];
        draw::Viewport viewport{check_width, check_height, 1, scale};
        draw::Screen screen =
            draw::lay_out_part(engine_.scene(), front::buttons_of(engine_), looks_, viewport,
                               resources_, with_banner, path, kept[s]);
        readable_ = readable_buttons(screen);
        for (std::size_t k = 0; k < screen.boxes.size(); ++k) {
          const draw::Box& box = screen.boxes[k];
          if (!box.node) continue;
          std::size_t i = by_node_.at(*box.node);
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
  // The file's own states but for `gate` and its ancestors, shown; their handles from the root,
  // the way to `gate`'s screen (empty for the file's own screen). Only the nodes the last gate
  // changed are put back.
  std::vector<scene::NodeHandle> show_state(std::size_t gate) {
    scene::Scene& scene = engine_.scene();
    for (std::size_t i : changed_) scene.set_shown(handles_[i], desc_.nodes[i].shown);
    changed_.clear();
    std::vector<scene::NodeHandle> path;
    if (gate == none) return path;
    for (std::size_t i = gate;; i = *desc_.nodes[i].parent) {
      changed_.push_back(i);
      if (!desc_.nodes[i].parent) break;
    }
    for (auto i = changed_.rbegin(); i != changed_.rend(); ++i) {
      scene.set_shown(handles_[*i], true);
      path.push_back(handles_[*i]);
    }
    return path;
  }

  // The texts that controllers write on the nodes of the gate `g`'s screen, in the narrowest
  // window: a word of one that does not fit would be broken inside.
  void check_written(std::size_t g, const std::vector<std::size_t>& gate,
                     const std::vector<scene::NodeHandle>& path, draw::KeptFrames& kept) {
    if (std::none_of(written_.begin(), written_.end(),
                     [&](const auto& entry) { return gate[entry.first] == g; })) {
      return;
    }
    const draw::Viewport narrow{draw::smallest_width, draw::smallest_height, 1, 1};
    const draw::Screen screen =
        draw::lay_out_part(engine_.scene(), front::buttons_of(engine_), looks_, narrow, resources_,
                           with_banner, path, kept);
    for (const draw::Box& box : screen.boxes) {
      if (!box.node || !box.look || !box.look->text) continue;
      const std::size_t i = by_node_.at(*box.node);
      auto written = written_.find(i);
      if (gate[i] != g || written == written_.end() || unfit_[i]) continue;
      for (const auto& [controller, texts] : written->second) {
        unfit_[i] = add(i, broken_controller_text(box, desc_.nodes[i].id, controller, texts,
                                                  resources_, narrow.width));
        if (unfit_[i]) break;
      }
    }
  }

  void check(const draw::Screen& screen, std::size_t k, std::size_t i, float scale) {
    const draw::Box& box = screen.boxes[k];
    const std::string& id = desc_.nodes[i].id;
    bool has_text = box.look && box.look->text && !box.lines.empty();
    if (scale == 1) {
      for (look::Theme theme : {look::Theme::light, look::Theme::dark}) {
        if (theme == look::Theme::dark && !has_dark_) continue;
        check_colours(box, i, theme, has_text, box.button && *box.button != k);
      }
      if (box.button == k) {
        add(i, small_button(box, id));
        if (!readable_[k]) add(i, nothing_to_read(screen, k, id));
      }
      add(i, unread_picture(box, box.button == k, id));
    }
    if (has_text && !unfit_[i]) {
      const std::string& text = *draw::drawn_text(engine_.scene(), *box.node, *box.look);
      unfit_[i] = add(i, unfit_text(screen, box, id, text, resources_, page, scale));
    }
    if (!squeezed_[i]) squeezed_[i] = add(i, squeezed_scroller(box, id, scale));
  }

  // The contrast of the box's text, chart and icon in `theme`, whose look it may not have been
  // laid out with: layouts do not depend on colours.
  void check_colours(const draw::Box& laid_out, std::size_t i, look::Theme theme, bool has_text,
                     bool in_button) {
    const look::Look* themed = look_of(i, theme);
    if (!themed) return;
    draw::Box box = laid_out;
    box.look = themed;
    const std::string& id = desc_.nodes[i].id;
    const std::string where = theme == look::Theme::dark ? " in the dark theme" : "";
    look::Colour under = ground(i, theme);
    std::optional<std::string> text = has_text ? low_contrast(box, id, under) : std::nullopt;
    if (text) add(i, *text + where);
    if (box.look->chart) {
      if (std::optional<std::string> chart = low_chart_contrast(box, id, under))
        add(i, *chart + where);
    }
    // An image in a button is its icon, which must stand out from what is under it.
    if (box.look->image && in_button) {
      if (SDL_Surface* image = resources_.images().find(*box.look->image)) {
        std::optional<look::Colour> ink = draw::ink_of(image);
        if (ink) {
          if (std::optional<std::string> icon = low_icon_contrast(id, *ink, under))
            add(i, *icon + where);
        }
      }
    }
  }

  const look::Look* look_of(std::size_t i, look::Theme theme) const {
    const scenefile::NodeDesc& node = desc_.nodes[i];
    if (theme == look::Theme::dark && node.dark_look) return node.dark_look.get();
    return node.look.get();
  }

  // Whether there was a warning to add.
  bool add(std::size_t i, std::optional<std::string> warning) {
    if (!warning) return false;
    found_[i].push_back(std::move(*warning));
    return true;
  }

  // The colour under node `i`'s text in `theme`: its own fill over its ancestors' fills, over the
  // window.
  look::Colour ground(std::size_t i, look::Theme theme) const {
    const scenefile::NodeDesc& node = desc_.nodes[i];
    look::Colour window = theme == look::Theme::dark ? desc_.dark_window : desc_.window;
    look::Colour under = node.parent ? ground(*node.parent, theme) : window;
    const look::Look* own = look_of(i, theme);
    return own && own->fill ? blend(*own->fill, under) : under;
  }

  // The preview with the banner that the ad manager requests, whose strip the guide keeps free
  // once it shows it, and the window less that strip.
  const draw::AdPreview with_banner{steps::bottom_banner.placement, false};
  const draw::Rect page = draw::page_area(with_banner, {0, 0, check_width, check_height});

  const scenefile::SceneDesc& desc_;
  // Whether the dark theme differs from the light one anywhere: without a dark set it would
  // repeat every warning of the light one.
  const bool has_dark_ =
      desc_.dark_window != desc_.window ||
      std::any_of(desc_.nodes.begin(), desc_.nodes.end(),
                  [](const scenefile::NodeDesc& node) { return node.dark_look != nullptr; });
  scene::Engine& engine_;
  draw::Resources resources_;
  draw::Looks looks_;
  std::vector<scene::NodeHandle> handles_;
  std::unordered_map<scene::NodeHandle, std::size_t> by_node_;
  std::vector<std::vector<std::string>> found_;
  // The nodes the last show_state() changed.
  std::vector<std::size_t> changed_;
  // The current screen's readable_buttons(): asking nothing_to_read() of each button would look
  // at every box of the screen for each.
  std::vector<bool> readable_;
  // Nodes already warned of for fit, at a smaller text scale or for a text a controller writes.
  std::vector<bool> unfit_;
  // By node: the controllers that write texts on it, and the texts each may write.
  std::unordered_map<std::size_t, std::vector<std::pair<std::string, std::vector<std::string>>>>
      written_;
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

}  // namespace checks
