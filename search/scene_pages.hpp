// The pages of a live scene and their texts, as a reader meets them: a page is a node that a
// controller holds and shows or hides (a week page, a topic's panel, a diet page, a tab or step
// inside one) and that holds text of its own; each text belongs to the innermost page around
// it. Buttons and what is inside them are the way to a page, not its text, and are left out, as
// are the nodes a controller shows on their own (a topic's title in a shared header), the
// nodes that are hidden and that no controller holds, which never show, and what a page says
// about itself: its list of sources (a text that starts "Sources:"), its review dates ("Last
// reviewed:") and a chart's caption (the text right after a chart). The texts inside a box
// marked `help_box` are the page's help lines.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "look/look.hpp"
#include "scene/engine.hpp"
#include "search/index.hpp"

namespace search {

// The look of a node, or null for a node without one.
using LookOf = std::function<const look::Look*(scene::NodeHandle)>;

struct SceneText {
  scene::NodeHandle node;
  // Into ScenePages::pages; none for a text outside every page, such as a title in a header.
  std::optional<std::size_t> page;
  // The innermost page around it, even for a text that a controller shows on its own.
  std::optional<std::size_t> around;
};

struct ScenePages {
  // In scene order, each titled with its first text.
  std::vector<Page> pages;
  std::vector<scene::NodeHandle> page_nodes;
  // The page each page lies inside, if any: a tab's topic, a step's panel.
  std::vector<std::optional<std::size_t>> parents;
  // Every text a reader can see, buttons' aside, in scene order.
  std::vector<SceneText> texts;
};

// The nodes that the engine's controllers hold through their node references.
std::vector<scene::NodeHandle> held_nodes(const scene::Engine& engine);

ScenePages scene_pages(const scene::Engine& engine, const LookOf& look_of);

}  // namespace search
