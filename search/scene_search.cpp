/*
 * Joins the scene's pages with the routes found to them and builds the index from those that can
 * be reached. Pages and routes are filtered in the same loop, so a page number from the index also
 * picks its route.
 */
#include "search/scene_search.hpp"

#include <unordered_map>

#include "search/search_screen.hpp"

namespace search {

SceneSearch::SceneSearch(scene::Engine& engine, const LookOf& look_of, const Tappable& tappable) {
  ScenePages all = scene_pages(engine, look_of);
  std::vector<std::optional<Route>> found = find_routes(engine, all, tappable);

  std::unordered_map<std::uint32_t, std::optional<std::size_t>> page_of_text;
  for (const SceneText& t : all.texts) page_of_text.emplace(t.node.index, t.page);
  std::vector<std::string> own_titles(all.pages.size());
  for (std::size_t p = 0; p < all.pages.size(); ++p) {
    own_titles[p] = all.pages[p].title;
    // A section inside a page opens with the page around it: its own heading names it.
    if (!found[p] || all.parents[p]) continue;
    for (scene::NodeHandle revealed : found[p]->revealed) {
      auto it = page_of_text.find(revealed.index);
      // A text of another page cannot name this one; a text outside every page, or one of its own,
      // can. Each known text was recorded as non-empty, so its look can be read below.
      if (it == page_of_text.end() || (it->second && *it->second != p)) continue;
      own_titles[p] = *look_of(revealed)->text;
      break;
    }
  }
  std::vector<Page> reached;
  for (std::size_t p = 0; p < all.pages.size(); ++p) {
    if (!found[p] || all.pages[p].id == search_page_id) continue;
    Page page = all.pages[p];
    page.title = std::move(own_titles[p]);
    reached.push_back(std::move(page));
    routes_.push_back(std::move(*found[p]));
  }
  index_ = Index(std::move(reached));
}

}  // namespace search
