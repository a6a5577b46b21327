#include "search/scene_pages.hpp"

#include <unordered_map>
#include <unordered_set>

namespace search {
namespace {

// What a page says about itself rather than its subject: the bodies and guidelines it draws on,
// when it was last reviewed, how to read a chart. A query's words there would pull the page up
// for the wrong reason.
bool about_the_page(const std::string& text, bool after_chart) {
  return after_chart || text.starts_with("Sources:") || text.starts_with("Last reviewed:");
}

}  // namespace

std::vector<scene::NodeHandle> held_nodes(const scene::Engine& engine) {
  std::vector<scene::NodeHandle> out;
  std::unordered_set<std::uint32_t> seen;
  for (const auto& c : engine.controllers()) {
    for (const scene::FieldInfo& f : c->class_info().fields) {
      std::optional<scene::NodeHandle> h = f.ref(*c).handle();
      // A node held by several fields or controllers is listed once, at its first place.
      if (h && engine.scene().alive(*h) && seen.insert(h->index).second) out.push_back(*h);
    }
  }
  return out;
}

ScenePages scene_pages(const scene::Engine& engine, const LookOf& look_of) {
  const scene::Scene& scene = engine.scene();
  std::unordered_set<std::uint32_t> held;
  for (scene::NodeHandle h : held_nodes(engine)) held.insert(h.index);

  ScenePages all;
  // `help`: inside a help box; `after_chart`: the node comes right after a chart, as its caption.
  std::function<void(scene::NodeHandle, std::optional<std::size_t>, bool, bool)> walk =
      [&](scene::NodeHandle node, std::optional<std::size_t> page, bool help, bool after_chart) {
        const look::Look* look = look_of(node);
        bool has_text = look && look->text && !look->text->empty();
        bool is_held = held.contains(node.index);
        if (engine.is_button(node) || (!is_held && !scene.shown(node))) return;
        if (is_held && has_text) {
          all.texts.push_back({node, std::nullopt, page});
          return;
        }
        if (is_held) {
          all.pages.push_back({scene.id(node), "", {}});
          all.page_nodes.push_back(node);
          all.parents.push_back(page);
          page = all.pages.size() - 1;
        }
        help = help || (look && look->help_box);
        if (has_text) {
          all.texts.push_back({node, page, page});
          if (page && !about_the_page(*look->text, after_chart)) {
            const bool heading = look->style.heading > 0;
            all.pages[*page].texts.push_back({scene.id(node), *look->text, heading, help});
          }
        }
        bool chart_before = false;
        for (scene::NodeHandle child : scene.children(node)) {
          walk(child, page, help, chart_before);
          const look::Look* child_look = look_of(child);
          chart_before = child_look && child_look->chart;
        }
      };
  for (scene::NodeHandle root : scene.roots()) walk(root, std::nullopt, false, false);

  // Pages without text of their own (a screen that only holds others) are dropped.
  ScenePages out;
  std::vector<std::optional<std::size_t>> renumbered(all.pages.size());
  // A page dropped gives way to the nearest kept one around it.
  auto kept = [&](std::optional<std::size_t> page) -> std::optional<std::size_t> {
    while (page && !renumbered[*page]) page = all.parents[*page];
    return page ? renumbered[*page] : std::nullopt;
  };
  for (std::size_t p = 0; p < all.pages.size(); ++p) {
    if (all.pages[p].texts.empty()) continue;
    renumbered[p] = out.pages.size();
    all.pages[p].title = all.pages[p].texts.front().text;
    out.pages.push_back(std::move(all.pages[p]));
    out.page_nodes.push_back(all.page_nodes[p]);
    out.parents.push_back(kept(all.parents[p]));
  }
  for (const SceneText& t : all.texts) {
    out.texts.push_back({t.node, t.page ? renumbered[*t.page] : std::nullopt, kept(t.around)});
  }
  return out;
}

}  // namespace search
