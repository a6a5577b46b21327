/*
 * Runs a scene's search screen: input becomes a query, the query is looked up, and the outcome is
 * written into the scene's own nodes as looks and shown flags. Input methods change query_ or
 * composing_ and then call show_results, which fills the screen again from those two. learn_pages,
 * called from prepare and after_frame, makes search_, which show_results and jump_to rely on.
 * After a result is opened, opened() keeps the search in watched_, back_to_results moves it to
 * returning_, and after_frame restores it when the page shows again.
 */
#include "window/search_field.hpp"

#include <algorithm>
#include <functional>

#include "scene/rehearsal.hpp"
#include "search/query_words.hpp"
#include "search/routes.hpp"
#include "search/search_screen.hpp"

namespace window {
namespace {

// Where the bytes of the last UTF-8 character of `text` begin.
std::size_t last_character(const std::string& text) {
  // Steps back over continuation bytes, which have the form 10xxxxxx. For the bytes 61 C3 A9 it
  // passes A9, stops at C3 and returns 1, so erasing there leaves 61. An empty text gives 0.
  std::size_t at = text.size();
  while (at > 0) {
    --at;
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) break;
  }
  return at;
}

// `text` with each `{place}` in it made `value`.
std::string filled(std::string text, std::string_view place, std::string_view value) {
  // The search goes on after the inserted value, so a value that itself contains the place is not
  // filled again, which could loop without end.
  for (std::size_t at = text.find(place); at != std::string::npos;
       at = text.find(place, at + value.size())) {
    text.replace(at, place.size(), value);
  }
  return text;
}

// The node whose children include `child`, searched for under `from`.
std::optional<scene::NodeHandle> parent_of(const scene::Scene& scene, scene::NodeHandle from,
                                           scene::NodeHandle child) {
  // Depth first. It returns the direct parent, or nothing when the child is not below the starting
  // node.
  for (scene::NodeHandle c : scene.children(from)) {
    if (c == child) return from;
    if (std::optional<scene::NodeHandle> found = parent_of(scene, c, child)) return found;
  }
  return std::nullopt;
}

bool tappable(const search::OnScreen& screen, scene::NodeHandle button) {
  return std::find(screen.tappable.begin(), screen.tappable.end(), button) != screen.tappable.end();
}

}  // namespace

SearchField::SearchField(scene::Engine& engine, draw::Looks& looks, search::LookAtScreen look,
                         std::function<bool()> give_up, scene::LogSink& log)
    : engine_(engine),
      looks_(looks),
      look_(std::move(look)),
      give_up_(std::move(give_up)),
      log_(log) {
  const scene::Scene& scene = engine_.scene();
  // A scene whose search screen lacks a text the field writes to has no field.
  std::optional<scene::NodeHandle> page = scene.find(search::search_page_id);
  // These texts must also pass keep(), because show_results later dereferences their originals
  // without a check.
  usable_ = page && keep(std::string(search::search_field_text_id)) &&
            keep(std::string(search::search_status_id));
  // Places are numbered from 1 without gaps; counting stops at the first number that lacks its
  // box, title or snippet.
  while (usable_ && scene.find(search::result_place_id(place_count_ + 1)) &&
         keep(search::result_title_id(place_count_ + 1)) &&
         keep(search::result_snippet_id(place_count_ + 1))) {
    ++place_count_;
  }
  // This stays at the number of places in the scene file, while place_count_ grows as add_place
  // makes more.
  scene_places_ = place_count_;
  if (place_count_ > 0) {
    places_parent_ = parent_of(scene, *page, *scene.find(search::result_place_id(1)));
  }
  // Correction is optional: without its nodes the field still works, but searches the words just
  // as typed.
  corrects_ = usable_ && scene.find(search::search_correction_id) &&
              keep(std::string(search::search_correction_text_id)) &&
              keep(std::string(search::search_as_typed_id));
}

SearchField::~SearchField() = default;

bool SearchField::keep(const std::string& id) {
  std::optional<scene::NodeHandle> node = engine_.scene().find(id);
  if (!node) return false;
  const draw::Looks::Themed looks = looks_.find_both(*node);
  // A light look with a text is required, as the originals' light text is read directly later on.
  // A dark look may be missing.
  if (!looks.light || !looks.light->text) return false;
  auto copy = [](const look::Look* l) {
    return l ? std::make_shared<const look::Look>(*l) : nullptr;
  };
  // Deep copies, because set_text replaces the node's look and each later text has to start from
  // the one in the scene file.
  originals_.push_back({id, copy(looks.light), copy(looks.dark)});
  return true;
}

const SearchField::Original* SearchField::original(std::string_view id) const {
  // The pointer leads into the vector, so it holds only until the next push_back to originals_.
  for (const Original& o : originals_) {
    if (o.id == id) return &o;
  }
  return nullptr;
}

bool SearchField::after_frame() {
  if (!usable_) return false;
  std::optional<scene::NodeHandle> page = engine_.scene().find(search::search_page_id);
  bool shown = page && engine_.scene().shown_in_hierarchy(*page);
  // Acts only when the page has just opened or closed, and returns true for either change.
  if (shown == open_) return false;
  open_ = shown;
  if (!shown) return true;
  // Comes before the lines that use search_, which is null until the pages have first been
  // learned.
  learn_pages();
  search_->forget_routes();
  // Opening the search by whatever way ends the wait for a way back; a search being brought back
  // is already in returning_ by then.
  watched_.reset();
  query_.clear();
  as_typed_ = false;
  if (returning_) {
    // Assigned directly rather than through new_query, which could drop the as-typed choice that
    // is restored with it.
    query_ = std::move(returning_->query);
    as_typed_ = returning_->as_typed;
    if (returning_->scroller) scroll_back_ = {{*returning_->scroller, returning_->scroll}};
    returning_.reset();
  }
  composing_.clear();
  show_results();
  return true;
}

void SearchField::new_query(std::string query) {
  // Compared before query_ is overwritten. The choice to search as typed belongs to one query, so
  // any different text turns correction on again, while setting the same text keeps it.
  as_typed_ = as_typed_ && query == query_;
  query_ = std::move(query);
}

void SearchField::type(std::string_view text) {
  if (!open()) return;
  new_query(query_ + std::string(text));
  composing_.clear();
  show_results();
}

void SearchField::compose(std::string_view text) {
  if (!open()) return;
  // Text being composed is displayed after the query but not searched; it enters query_ through
  // type() or set().
  composing_ = text;
  show_results();
}

void SearchField::erase() {
  // Only the settled query is shortened. With an empty query nothing happens, even if some text is
  // still being composed.
  if (!open() || query_.empty()) return;
  new_query(query_.substr(0, last_character(query_)));
  show_results();
}

void SearchField::set(std::string_view text, bool composing) {
  if (!open()) return;
  // While composing, the words before the one being composed already search.
  std::string_view typed = composing ? text.substr(0, text.rfind(' ') + 1) : text;
  composing_ = composing ? text.substr(typed.size()) : std::string_view();
  new_query(std::string(typed));
  show_results();
}

void SearchField::set_text(std::string_view id, std::string text, bool muted) {
  // Builds on the kept original rather than the current look, so changes of colour do not pile up
  // from call to call. An id without an original or a node is passed over.
  const Original* from = original(id);
  std::optional<scene::NodeHandle> node = engine_.scene().find(id);
  if (!from || !node) return;
  // The hint's muted colour gives way to that of text once there is some: a result title's, in
  // each theme.
  const bool typed = !muted && id == search::search_field_text_id;
  const Original* title = original(search::result_title_id(1));
  auto with_text = [&](const std::shared_ptr<const look::Look>& base,
                       const std::shared_ptr<const look::Look>& ink) {
    auto look = std::make_shared<look::Look>(*base);
    look->text = text;
    if (typed) look->style.colour = ink ? ink->style.colour : look::TextStyle{}.colour;
    return look;
  };
  std::shared_ptr<const look::Look> light = with_text(from->light, title ? title->light : nullptr);
  std::shared_ptr<const look::Look> dark;
  // The field gets a dark look of its own when only the title has one, or the typed text would
  // keep the light theme's ink in the dark theme.
  const bool dark_ink = typed && title && title->dark;
  if (from->dark || dark_ink) {
    dark = with_text(from->dark ? from->dark : from->light,
                     title ? (title->dark ? title->dark : title->light) : nullptr);
  }
  looks_.set(*node, std::move(light), std::move(dark));
}

void SearchField::show(std::string_view id, bool shown) {
  scene::Scene& scene = engine_.scene();
  std::optional<scene::NodeHandle> node = scene.find(id);
  if (node && scene.shown(*node) != shown) scene.set_shown(*node, shown);
}

// The new place, its title and snippet take the looks the first place had in the scene file,
// and a tap on it goes where one on the first would.
bool SearchField::add_place() {
  scene::Scene& scene = engine_.scene();
  std::optional<scene::NodeHandle> model = scene.find(search::result_place_id(1));
  // Returning false ends the loop in show_results that asks for more places. A known parent also
  // means that place 1 was kept, which the originals read below depend on.
  if (!places_parent_ || !model || !engine_.is_button(*model)) return false;
  const std::size_t n = place_count_ + 1;
  scene::NodeHandle place = scene.create(search::result_place_id(n), false, "", *places_parent_);
  const draw::Looks::Themed box = looks_.find_both(*model);
  if (box.light) {
    looks_.set(place, std::make_shared<const look::Look>(*box.light),
               box.dark ? std::make_shared<const look::Look>(*box.dark) : nullptr);
  }
  engine_.bind_click_like(place, *model);
  for (const std::string& id : {search::result_title_id(n), search::result_snippet_id(n)}) {
    // Copied by value, since the push_back below can reallocate originals_ and leave a reference
    // dangling.
    const Original like = *original(id.ends_with("_title") ? search::result_title_id(1)
                                                           : search::result_snippet_id(1));
    scene::NodeHandle text = scene.create(id, true, "", place);
    looks_.set(text, like.light, like.dark);
    originals_.push_back({id, like.light, like.dark});
  }
  // Raised last, once the box and both texts exist, since the count is what lets other methods use
  // the place.
  place_count_ = n;
  return true;
}

void SearchField::show_results() {
  const search::Index& index = search_->index();
  std::string shown_query = query_ + composing_;
  // The hint returns only when neither settled nor composing text is left; otherwise a bar after
  // the text stands for the caret.
  if (shown_query.empty()) {
    set_text(search::search_field_text_id, *original(search::search_field_text_id)->light->text,
             true);
  } else {
    set_text(search::search_field_text_id, shown_query + "|");
  }

  const bool correct = corrects_ && !as_typed_;
  search::Found found =
      index.find(query_, correct ? search::Spelling::corrected : search::Spelling::as_typed);
  results_ = std::move(found.results);
  suggestions_.clear();
  std::string status;
  const std::string words = search::single_spaced(query_);
  // Judged on the single-spaced words, so a query of blanks alone still shows the questions,
  // although the blanks appear in the field.
  if (words.empty()) {
    places_ = Places::questions;
    status = *original(search::search_status_id)->light->text;
  } else if (!results_.empty()) {
    places_ = Places::results;
    status =
        std::to_string(results_.size()) + (results_.size() == 1 ? " page found" : " pages found");
  } else {
    places_ = Places::suggestions;
    // The number of places in the scene file is passed along, as places are added for results but
    // not for suggestions.
    suggestions_ = index.closest_words(query_, scene_places_);
    status = "Nothing found for \u201c" + words + "\u201d.";
    if (!suggestions_.empty()) status += " Did you mean one of these?";
  }
  set_text(search::search_status_id, status);
  if (corrects_) {
    // Both conditions are needed: found.corrected is dereferenced below, and the note is shown
    // only above actual results.
    const bool corrected = places_ == Places::results && found.corrected;
    if (corrected) {
      set_text(search::search_correction_text_id,
               filled(*original(search::search_correction_text_id)->light->text, "{words}",
                      *found.corrected));
      set_text(search::search_as_typed_id,
               filled(*original(search::search_as_typed_id)->light->text, "{typed}", words));
    }
    show(search::search_correction_id, corrected);
  }

  show(search::search_help_id, places_ == Places::suggestions);
  if (places_ == Places::results) {
    // With 5 places and 8 results this adds three. Added places stay for later searches and are
    // hidden when unused. If add_place refuses, the results beyond the last place have no box,
    // though the status still counts them.
    while (place_count_ < results_.size() && add_place()) {
    }
  }
  for (std::size_t n = 1; n <= place_count_; ++n) {
    bool used = true;
    // An added place carries the first place's original texts and would repeat the first question,
    // hence the limit to the scene file's own places.
    if (places_ == Places::questions && n <= scene_places_) {
      set_text(search::result_title_id(n), *original(search::result_title_id(n))->light->text);
      set_text(search::result_snippet_id(n), *original(search::result_snippet_id(n))->light->text);
    } else if (places_ == Places::results && n <= results_.size()) {
      const search::Result& r = results_[n - 1];
      set_text(search::result_title_id(n), index.pages()[r.page].title);
      set_text(search::result_snippet_id(n), search::bracketed(r.snippet, "\u00ab", "\u00bb"));
    } else if (places_ == Places::suggestions && n <= suggestions_.size()) {
      set_text(search::result_title_id(n), suggestions_[n - 1]);
      set_text(search::result_snippet_id(n), "Search for this word");
    } else {
      used = false;
    }
    show(search::result_place_id(n), used);
  }
}

std::optional<SearchField::Jump> SearchField::tap(scene::NodeHandle node, bool& handled) {
  // Tells the caller whether the tap belonged to the search. True with no Jump returned means that
  // the query was handled here or that no route to the page was found.
  handled = false;
  if (!open()) return std::nullopt;
  const std::string& id = engine_.scene().id(node);
  if (corrects_ && id == search::search_as_typed_id) {
    handled = true;
    // Set without touching query_, so the same words are searched again, this time uncorrected.
    as_typed_ = true;
    show_results();
    return std::nullopt;
  }
  for (std::size_t n = 1; n <= place_count_; ++n) {
    if (id != search::result_place_id(n)) continue;
    handled = true;
    if (places_ == Places::results && n <= results_.size()) return jump_to(results_[n - 1]);
    if (places_ == Places::questions) {
      new_query(*original(search::result_title_id(n))->light->text);
    } else if (n <= suggestions_.size()) {
      // The trailing space ends the word, so that further typing starts a new one.
      new_query(suggestions_[n - 1] + " ");
    }
    composing_.clear();
    show_results();
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<SearchField::Jump> SearchField::first_result() {
  if (!open() || places_ != Places::results || results_.empty()) return std::nullopt;
  return jump_to(results_.front());
}

// The routes start from the screen with the search over it, and end where the reader sees the
// page.
std::optional<SearchField::Jump> SearchField::jump_to(const search::Result& result) {
  search::Walked walked;
  std::optional<search::Route> route = search_->route(result.page, look_, budget(), &walked);
  // Reported before the route is checked, so a walk that stopped short is logged even when it
  // found nothing.
  say_if_short(walked);
  if (!route) return std::nullopt;
  return Jump{std::move(*route), result.node};
}

// The way back is the last button of the route that a reader can no longer tap: the one on the
// screen that the page was opened over, hidden or, under a page drawn over it, covered.
void SearchField::opened(const Jump& jump, std::optional<scene::NodeHandle> scroller,
                         float scroll) {
  const scene::Scene& scene = engine_.scene();
  const search::OnScreen screen = look_(engine_);
  Kept kept{query_, as_typed_, scroller, scroll, std::nullopt};
  // Goes from the last tap backwards. For taps a, b, c with c still tappable and b not, b is the
  // way back.
  for (auto tap = jump.route.taps.rbegin(); tap != jump.route.taps.rend(); ++tap) {
    std::optional<scene::NodeHandle> button = scene.find(*tap);
    if (button && !tappable(screen, *button)) {
      kept.way_back = button;
      break;
    }
  }
  // Expects the route to have been tapped through and the search to have closed. Without a way
  // back, or with the search still open, watched_ is left as it was.
  if (kept.way_back && !open()) watched_ = std::move(kept);
}

std::optional<search::Route> SearchField::back_to_results() {
  if (!watched_ || open()) return std::nullopt;
  const scene::Scene& scene = engine_.scene();
  // A destroyed button can no longer be the way back, so the wait ends; one that is merely hidden
  // or covered keeps it going.
  if (!scene.alive(*watched_->way_back)) {
    watched_.reset();
    return std::nullopt;
  }
  if (!scene.shown_in_hierarchy(*watched_->way_back) ||
      !tappable(look_(engine_), *watched_->way_back)) {
    return std::nullopt;
  }
  Kept kept = std::move(*watched_);
  // Cleared before the route is sought, so one return of the button gives one attempt. returning_
  // is set only if a route exists, or an unrelated later opening would restore this search.
  watched_.reset();
  std::optional<search::Route> route = route_to_screen();
  if (route) returning_ = std::move(kept);
  return route;
}

std::optional<std::pair<scene::NodeHandle, float>> SearchField::take_scroll() {
  // Hands the position over once; the next call gives nothing until another search is restored.
  return std::exchange(scroll_back_, std::nullopt);
}

std::optional<search::Route> SearchField::route_to_screen() {
  std::optional<scene::NodeHandle> page = engine_.scene().find(search::search_page_id);
  if (!usable_ || !page || open()) return std::nullopt;
  search::FoundRoute found = search::find_route(
      engine_, look_, *page,
      [&](const search::OnScreen& screen) { return search::sees(engine_.scene(), screen, *page); },
      budget());
  say_if_short(found.walked);
  return found.route;
}

std::optional<scene::NodeHandle> SearchField::opener_alone(const search::Route& route) {
  std::optional<scene::NodeHandle> page = engine_.scene().find(search::search_page_id);
  // A route of a single tap has nothing to shorten. For longer ones, this tests whether the last
  // tap opens the search without those before it.
  if (!page || route.taps.size() < 2) return std::nullopt;
  std::optional<scene::NodeHandle> opener = engine_.scene().find(route.taps.back());
  if (!opener) return std::nullopt;
  // Has to exist before the click, which is a trial and goes through the real engine; the frame
  // hooks then run before the page is checked.
  scene::Rehearsal rehearsal(engine_);
  if (!rehearsal.may_tap(*opener)) return std::nullopt;
  engine_.click(*opener);
  rehearsal.frame_hooks();
  if (!engine_.scene().shown_in_hierarchy(*page)) return std::nullopt;
  return opener;
}

void SearchField::prepare() {
  // Learning ahead spares the work at the moment of opening. It is skipped while the search is
  // open, because results_ holds page numbers that belong to the current index.
  if (usable_ && !open_) learn_pages();
}

void SearchField::learn_pages() {
  const std::uint64_t revision = engine_.store().revision();
  const scene::Date day = engine_.clock().today();
  // What was learned holds for one store revision and one day; a change in either builds the
  // search anew.
  if (search_ && revision == learned_revision_ && day == learned_day_) return;
  search::LookOf look_of = [this](scene::NodeHandle n) { return looks_.find(n); };
  search_ = std::make_unique<search::SceneSearch>(engine_, look_of, budget());
  learned_revision_ = revision;
  learned_day_ = day;
  say_if_short(search_->walked());
}

search::Budget SearchField::budget() const {
  search::Budget budget = search::budget_for(engine_);
  budget.give_up = give_up_;
  return budget;
}

void SearchField::say_if_short(const search::Walked& walked) {
  if (walked.stopped_short) log_.info(search::stopped_short_line(walked));
}

}  // namespace window
