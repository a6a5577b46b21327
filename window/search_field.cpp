#include "window/search_field.hpp"

#include <algorithm>

#include "search/routes.hpp"
#include "search/search_screen.hpp"

namespace window {
namespace {

// Where the bytes of the last UTF-8 character of `text` begin.
std::size_t last_character(const std::string& text) {
  std::size_t at = text.size();
  while (at > 0) {
    --at;
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) break;
  }
  return at;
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
  auto keep = [&](const std::string& id) {
    std::optional<scene::NodeHandle> node = scene.find(id);
    if (!node) return false;
    const draw::Looks::Themed looks = looks_.find_both(*node);
    if (!looks.light || !looks.light->text) return false;
    auto copy = [](const look::Look* l) {
      return l ? std::make_shared<const look::Look>(*l) : nullptr;
    };
    originals_.push_back({id, copy(looks.light), copy(looks.dark)});
    return true;
  };
  // A scene whose search screen lacks a text the field writes to has no field.
  usable_ = scene.find(search::search_page_id) && keep(std::string(search::search_field_text_id)) &&
            keep(std::string(search::search_status_id));
  while (usable_ && scene.find(search::result_place_id(place_count_ + 1)) &&
         keep(search::result_title_id(place_count_ + 1)) &&
         keep(search::result_snippet_id(place_count_ + 1))) {
    ++place_count_;
  }
}

SearchField::~SearchField() = default;

const SearchField::Original* SearchField::original(std::string_view id) const {
  for (const Original& o : originals_) {
    if (o.id == id) return &o;
  }
  return nullptr;
}

bool SearchField::after_frame() {
  if (!usable_) return false;
  std::optional<scene::NodeHandle> page = engine_.scene().find(search::search_page_id);
  bool shown = page && engine_.scene().shown_in_hierarchy(*page);
  if (shown == open_) return false;
  open_ = shown;
  if (!shown) return true;
  learn_pages();
  search_->forget_routes();
  query_.clear();
  composing_.clear();
  show_results();
  return true;
}

void SearchField::type(std::string_view text) {
  if (!open()) return;
  query_ += text;
  composing_.clear();
  show_results();
}

void SearchField::compose(std::string_view text) {
  if (!open()) return;
  composing_ = text;
  show_results();
}

void SearchField::erase() {
  if (!open() || query_.empty()) return;
  query_.resize(last_character(query_));
  show_results();
}

void SearchField::set(std::string_view text, bool composing) {
  if (!open()) return;
  // While composing, the words before the one being composed already search.
  query_ = composing ? text.substr(0, text.rfind(' ') + 1) : text;
  composing_ = composing ? text.substr(query_.size()) : std::string_view();
  show_results();
}

void SearchField::set_text(std::string_view id, std::string text, bool muted) {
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
  const bool dark_ink = typed && title && title->dark;
  if (from->dark || dark_ink) {
    dark = with_text(from->dark ? from->dark : from->light,
                     title ? (title->dark ? title->dark : title->light) : nullptr);
  }
  looks_.set(*node, std::move(light), std::move(dark));
}

void SearchField::show_results() {
  const search::Index& index = search_->index();
  std::string shown_query = query_ + composing_;
  if (shown_query.empty()) {
    set_text(search::search_field_text_id, *original(search::search_field_text_id)->light->text,
             true);
  } else {
    set_text(search::search_field_text_id, shown_query + "|");
  }

  results_ = index.find(query_, place_count_);
  suggestions_.clear();
  std::size_t total = results_.size();
  if (results_.size() == place_count_) total = index.find(query_).size();
  std::string status;
  bool has_words = std::any_of(query_.begin(), query_.end(), [](char c) { return c != ' '; });
  if (!has_words) {
    places_ = Places::questions;
    status = *original(search::search_status_id)->light->text;
  } else if (!results_.empty()) {
    places_ = Places::results;
    status = std::to_string(total) + (total == 1 ? " page found" : " pages found");
    if (total > results_.size()) status += "; the best " + std::to_string(results_.size());
  } else {
    places_ = Places::suggestions;
    suggestions_ = index.closest_words(query_, place_count_);
    std::string_view words = query_;
    words.remove_prefix(std::min(words.find_first_not_of(' '), words.size()));
    words.remove_suffix(words.size() - (words.find_last_not_of(' ') + 1));
    status = "Nothing found for \u201c" + std::string(words) + "\u201d.";
    if (!suggestions_.empty()) status += " Did you mean one of these?";
  }
  set_text(search::search_status_id, status);

  scene::Scene& scene = engine_.scene();
  if (std::optional<scene::NodeHandle> help = scene.find(search::search_help_id)) {
    const bool nothing_found = places_ == Places::suggestions;
    if (scene.shown(*help) != nothing_found) scene.set_shown(*help, nothing_found);
  }
  for (std::size_t n = 1; n <= place_count_; ++n) {
    std::optional<scene::NodeHandle> place = scene.find(search::result_place_id(n));
    if (!place) continue;
    bool used = true;
    if (places_ == Places::questions) {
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
    if (scene.shown(*place) != used) scene.set_shown(*place, used);
  }
}

std::optional<SearchField::Jump> SearchField::tap(scene::NodeHandle node, bool& handled) {
  handled = false;
  if (!open()) return std::nullopt;
  const std::string& id = engine_.scene().id(node);
  for (std::size_t n = 1; n <= place_count_; ++n) {
    if (id != search::result_place_id(n)) continue;
    handled = true;
    if (places_ == Places::results && n <= results_.size()) return jump_to(results_[n - 1]);
    if (places_ == Places::questions) {
      query_ = *original(search::result_title_id(n))->light->text;
    } else if (n <= suggestions_.size()) {
      query_ = suggestions_[n - 1] + " ";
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
  say_if_short(walked);
  if (!route) return std::nullopt;
  return Jump{std::move(*route), result.node};
}

std::optional<search::Route> SearchField::route_to_screen() {
  std::optional<scene::NodeHandle> page = engine_.scene().find(search::search_page_id);
  if (!usable_ || !page || open()) return std::nullopt;
  search::FoundRoute found = search::find_route(
      engine_, look_,
      [&](const search::OnScreen& screen) { return search::sees(engine_.scene(), screen, *page); },
      budget());
  say_if_short(found.walked);
  return found.route;
}

void SearchField::prepare() {
  if (usable_ && !open_) learn_pages();
}

void SearchField::learn_pages() {
  const std::uint64_t revision = engine_.store().revision();
  const scene::Date day = engine_.clock().today();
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
