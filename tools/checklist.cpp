/*
 * Keeps a list of ticks in the store and shows them on the page. An item is known by its mark's
 * node id, not by its place: toggle() adds or removes that id and saves, and render() shows the
 * marks whose ids are stored. A frame renders again when the store's revision has changed.
 */
#include "tools/checklist.hpp"

#include <algorithm>

#include "scene/engine.hpp"

namespace {

const scene::Registration<Checklist> registration{"Checklist"};

std::string numbered(const char* name, std::size_t k) { return name + std::to_string(k); }

}  // namespace

void Checklist::start() {
  SaveProblem.hide();
  render();
}

void Checklist::frame() {
  if (revision_ != engine().store().revision()) render();
}

void Checklist::render() {
  revision_ = engine().store().revision();
  const std::vector<std::string>& ticked = engine().store().tools().ticked;
  for (std::size_t k = 0; k < item_count; ++k) {
    // A list may have fewer items than the arrays hold.
    if (!mark[k].live()) continue;
    const std::string& id = engine().scene().id(mark[k].require());
    const bool on = std::find(ticked.begin(), ticked.end(), id) != ticked.end();
    mark[k].set_shown(on);
    said[k].set_shown(on);
  }
}

void Checklist::toggle(std::size_t k) {
  const std::string& id = engine().scene().id(mark[k].require());
  scene::ReaderTools tools = engine().store().tools();
  auto at = std::find(tools.ticked.begin(), tools.ticked.end(), id);
  if (at != tools.ticked.end()) {
    tools.ticked.erase(at);
  } else {
    tools.ticked.push_back(id);
    // Sorted, so that the same ticks are stored alike whatever order they were made in: ticking b
    // and then a stores a, b.
    std::sort(tools.ticked.begin(), tools.ticked.end());
  }
  const bool saved = engine().store().save_tools(tools);
  engine().set_text(SaveProblem, NotKept);
  // Set after each save, so a later one that succeeds takes the message away.
  SaveProblem.set_shown(!saved);
  render();
}

void Checklist::describe(scene::ClassTable<Checklist>& t) {
  t.field("Page", &Checklist::Page);
  for (std::size_t k = 0; k < item_count; ++k) {
    t.field(
        numbered("mark", k + 1), [k](Checklist& c) -> scene::NodeRef& { return c.mark[k]; },
        scene::Binding::optional);
    t.field(
        numbered("said", k + 1), [k](Checklist& c) -> scene::NodeRef& { return c.said[k]; },
        scene::Binding::optional);
    // Toggle1 works on item 0, the same shift as for mark1 and said1.
    t.handler(numbered("Toggle", k + 1), [k](Checklist& c) { c.toggle(k); });
  }
  t.field("SaveProblem", &Checklist::SaveProblem);
  t.wording("NotKept", &Checklist::NotKept);
  t.handler("Open", &Checklist::Open);
  t.handler("Close", &Checklist::Close);
}
