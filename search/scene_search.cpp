#include "search/scene_search.hpp"

#include <unordered_map>

#include "search/search_screen.hpp"

namespace search {

SceneSearch::SceneSearch(scene::Engine& engine, const LookOf& look_of, const Budget& budget)
    : engine_(engine) {
  ScenePages all = scene_pages(engine, look_of);
  Reach reach = reach_pages(engine, all, look_of, budget);
  walked_ = reach.walked;

  std::unordered_map<std::uint32_t, const SceneText*> text_of;
  for (const SceneText& t : all.texts) text_of.emplace(t.node.index, &t);
  // Whether `page` is `inner` or a page around it.
  auto holds = [&](std::size_t page, std::size_t inner) {
    for (std::optional<std::size_t> p = inner; p; p = all.parents[*p]) {
      if (*p == page) return true;
    }
    return false;
  };
  // What names page `p` among the texts the tap that opened it brought up: its own, or one that
  // a controller shows outside it (a topic's title in a shared header), not one inside another
  // page that the same tap opened.
  auto names = [&](const SceneText& t, std::size_t p) {
    if (t.page) return *t.page == p;
    return !t.around || holds(*t.around, p);
  };
  std::vector<std::string> own_titles(all.pages.size());
  for (std::size_t p = 0; p < all.pages.size(); ++p) {
    own_titles[p] = all.pages[p].title;
    // A section inside a page opens with the page around it: its own heading names it.
    if (!reach.revealed[p] || all.parents[p]) continue;
    for (scene::NodeHandle revealed : *reach.revealed[p]) {
      auto it = text_of.find(revealed.index);
      if (it == text_of.end() || !names(*it->second, p)) continue;
      own_titles[p] = *look_of(revealed)->text;
      break;
    }
  }
  std::vector<Page> reached;
  for (std::size_t p = 0; p < all.pages.size(); ++p) {
    if (!reach.revealed[p] || all.pages[p].id == search_page_id) continue;
    Page page = all.pages[p];
    page.title = std::move(own_titles[p]);
    reached.push_back(std::move(page));
    page_nodes_.push_back(all.page_nodes[p]);
  }
  routes_.resize(reached.size());
  index_ = Index(std::move(reached));
}

std::optional<Route> SceneSearch::route(std::size_t page, const LookAtScreen& look,
                                        const Budget& budget, Walked* walked) {
  if (!routes_[page]) {
    const scene::NodeHandle node = page_nodes_[page];
    FoundRoute found = find_route(
        engine_, look, node,
        [&](const OnScreen& screen) { return sees(engine_.scene(), screen, node); }, budget);
    if (walked) *walked = found.walked;
    routes_[page] = std::move(found.route);
  }
  return *routes_[page];
}

void SceneSearch::forget_routes() {
  for (auto& r : routes_) r.reset();
}

}  // namespace search
