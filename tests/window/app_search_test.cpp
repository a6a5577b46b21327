// The search field in the window, on the bundled guide: `/` brings it up, typed and composed text
// updates the results, a tap or Enter plays the taps to the page and scrolls to the match.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "search/search_screen.hpp"
#include "support/temp_dir.hpp"
#include "window/app_fixture.hpp"

namespace {

class AppSearch : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    window::AppOptions options;
    options.scene = GUIDE_SOURCE_DIR "/content/guide.yaml";
    options.renderer = window::RendererKind::software;
    app = std::make_unique<window::App>(options, out, [this] { return now; });
    ASSERT_EQ(app->start(), std::nullopt);
  }
  std::optional<int> text(const std::string& typed, Uint32 type = SDL_TEXTINPUT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT) {
      std::strncpy(e.text.text, typed.c_str(), sizeof(e.text.text) - 1);
    } else {
      std::strncpy(e.edit.text, typed.c_str(), sizeof(e.edit.text) - 1);
    }
    return send(e);
  }
  void type(const std::string& typed) {
    for (char c : typed) text(std::string(1, c));
  }
  bool visible(std::string_view id) {
    return app->engine().scene().shown_in_hierarchy(*app->engine().scene().find(id));
  }
  std::string text_of(std::string_view id) {
    const draw::Box* box = app->screen().find(id);
    if (!box || !box->look || !box->look->text) return "(none)";
    return *box->look->text;
  }
  void open_with_slash() {
    key(SDLK_SLASH);
    text("/");  // the same key, as text: not typed into the field
    ASSERT_TRUE(visible(search::search_page_id));
  }
};

TEST_F(AppSearch, TypingFindsAndEnterOpensTheBestPageAtItsMatch) {
  open_with_slash();
  EXPECT_EQ(text_of("search_field_text"), "Type a word or a question");
  EXPECT_EQ(text_of("search_status"), "Common questions");
  type("whooping cough jab");
  EXPECT_EQ(text_of("search_field_text"), "whooping cough jab|");
  EXPECT_EQ(text_of(search::result_title_id(1)), "Antenatal care");
  EXPECT_NE(text_of(search::result_snippet_id(1)).find("\u00abWhooping\u00bb"), std::string::npos)
      << text_of(search::result_snippet_id(1));
  EXPECT_NE(text_of("search_status").find("pages found"), std::string::npos);

  key(SDLK_RETURN);
  EXPECT_FALSE(visible(search::search_page_id));
  EXPECT_TRUE(visible("antenatal_care_panel"));
  EXPECT_TRUE(visible("antenatal_care_title"));
  // The text that matched is on the screen, scrolled into view.
  const draw::Box* body = nullptr;
  for (const draw::Box& b : app->screen().boxes) {
    if (b.look && b.look->text &&
        b.look->text->find("Whooping cough: offered from 16 weeks") != std::string::npos) {
      body = &b;
    }
  }
  ASSERT_NE(body, nullptr);
  EXPECT_GT(body->clip.h, 0);
  EXPECT_EQ(out.str().find("error:"), std::string::npos) << out.str();
}

TEST_F(AppSearch, ATapOnAResultPlaysTheTapsFromTheTopicList) {
  tap("main_guide_button");
  tap("home_search_button");
  ASSERT_TRUE(visible(search::search_page_id));
  type("week 13 ");
  EXPECT_EQ(text_of(search::result_title_id(1)), "Week 13");
  tap(search::result_place_id(1));
  EXPECT_TRUE(visible("week_page_12"));
  EXPECT_FALSE(visible(search::search_page_id));
}

TEST_F(AppSearch, BackspaceCompositionQuestionsAndNoResults) {
  open_with_slash();
  type("xqzv");
  EXPECT_EQ(text_of("search_status").rfind("Nothing found for \u201cxqzv\u201d.", 0), 0u)
      << text_of("search_status");
  // The reader may be searching because something feels wrong: help, with the numbers to call.
  EXPECT_TRUE(visible(search::search_help_id));
  EXPECT_NE(app->screen().find("search_help_call_999"), nullptr);
  for (int i = 0; i < 4; ++i) key(SDLK_BACKSPACE);
  key(SDLK_BACKSPACE);  // on an empty field: nothing
  EXPECT_EQ(text_of("search_status"), "Common questions");
  EXPECT_FALSE(visible(search::search_help_id));

  // A composition shows in the field before it is typed, and counts once typed.
  type("caf");
  text("\u00e9", SDL_TEXTEDITING);
  EXPECT_EQ(text_of("search_field_text"), "caf\u00e9|");
  text("\u00e9");
  key(SDLK_BACKSPACE);
  EXPECT_EQ(text_of("search_field_text"), "caf|");

  // A far miss suggests words that a tap searches for (a near one finds them itself).
  for (int i = 0; i < 3; ++i) key(SDLK_BACKSPACE);
  type("brestfedin ");
  EXPECT_EQ(text_of("search_status").rfind("Nothing found for \u201cbrestfedin\u201d.", 0), 0u);
  EXPECT_TRUE(visible(search::search_help_id));
  ASSERT_TRUE(visible(search::result_place_id(1)));
  EXPECT_EQ(text_of(search::result_title_id(1)), "breastfeeding");
  tap(search::result_place_id(1));
  EXPECT_TRUE(visible(search::search_page_id));
  EXPECT_EQ(text_of("search_field_text"), "breastfeeding |");

  // Emptied again, the places show the common questions; a tap on one searches for it.
  for (int i = 0; i < 14; ++i) key(SDLK_BACKSPACE);
  EXPECT_EQ(text_of("search_status"), "Common questions");
  tap(search::result_place_id(2));
  EXPECT_EQ(text_of("search_field_text"), "When is the whooping cough jab?|");
  EXPECT_EQ(text_of(search::result_title_id(1)), "Antenatal care");
  EXPECT_FALSE(visible(search::search_help_id)) << "pages found";
}

// Every result has a place, the scene's and as many more as it takes, and the results scroll.
TEST_F(AppSearch, EveryResultHasAPlace) {
  open_with_slash();
  type("baby ");
  const std::string status = text_of("search_status");
  const std::size_t found = std::stoul(status);
  EXPECT_EQ(status, std::to_string(found) + " pages found");
  ASSERT_GT(found, 8u);
  for (std::size_t n = 1; n <= found; ++n) EXPECT_TRUE(visible(search::result_place_id(n))) << n;
  // Places added for a word half typed, which found more, are hidden again.
  const std::string past = search::result_place_id(found + 1);
  if (app->engine().scene().find(past)) {
    EXPECT_FALSE(visible(past));
  }
  // The last, scrolled to with the keys and tapped, opens its page.
  const std::string last = search::result_place_id(found);
  for (int page = 0;
       page < 100 && app->screen().find(last)->clip.h < app->screen().find(last)->rect.h; ++page) {
    key(SDLK_PAGEDOWN);
  }
  const std::string title = text_of(search::result_title_id(found));
  tap(last);
  EXPECT_FALSE(visible(search::search_page_id));
  EXPECT_EQ(out.str().find("error:"), std::string::npos) << out.str();
  // Fewer results hide the places they do not need.
  open_with_slash();
  type("colic ");
  EXPECT_TRUE(visible(search::result_place_id(1)));
  EXPECT_FALSE(visible(search::result_place_id(2)));
  EXPECT_FALSE(visible(search::result_place_id(found)));
  EXPECT_NE(title, "");
}

// A word that no page holds is corrected, and the screen says so, with a tap to search for the
// words as typed.
TEST_F(AppSearch, ACorrectionIsSaidAndCanBeRefused) {
  open_with_slash();
  EXPECT_FALSE(visible(search::search_correction_id));
  type("diarea");
  ASSERT_TRUE(visible(search::search_correction_id));
  EXPECT_EQ(text_of(search::search_correction_text_id), "Showing results for diarrhoea");
  EXPECT_EQ(text_of(search::search_as_typed_id), "Search instead for diarea");
  EXPECT_EQ(text_of(search::result_title_id(1)), "Child health");
  tap(search::search_as_typed_id);
  EXPECT_TRUE(visible(search::search_page_id));
  EXPECT_FALSE(visible(search::search_correction_id));
  EXPECT_EQ(text_of("search_status").rfind("Nothing found for \u201cdiarea\u201d.", 0), 0u)
      << text_of("search_status");
  // The next change of the words corrects again.
  type(" baby");
  EXPECT_TRUE(visible(search::search_correction_id));
  EXPECT_EQ(text_of(search::search_correction_text_id), "Showing results for diarrhoea baby");
  // Words that pages hold are not corrected.
  for (int i = 0; i < 11; ++i) key(SDLK_BACKSPACE);
  type("twins");
  EXPECT_FALSE(visible(search::search_correction_id));
}

// From a page opened from the results, the header's back goes to the results as they were: the
// query, the results and how far they were scrolled.
TEST_F(AppSearch, BackFromAResultReturnsToTheResults) {
  open_with_slash();
  type("bleeding");
  const std::string first = text_of(search::result_title_id(1));
  auto [x, y] = centre(search::result_place_id(1));
  wheel(-2, x, y);
  const draw::Box* places = app->screen().find("search_body");
  ASSERT_NE(places, nullptr);
  const float scrolled = places->scroll_offset;
  ASSERT_GT(scrolled, 0);
  std::string opened;
  for (std::size_t n = 1; opened.empty(); ++n) {
    const draw::Box* place = app->screen().find(search::result_place_id(n));
    ASSERT_NE(place, nullptr);
    if (place->clip.h == place->rect.h) opened = search::result_place_id(n);
  }
  tap(opened);
  ASSERT_FALSE(visible(search::search_page_id));
  ASSERT_TRUE(visible("home_button"));
  tap("home_button");
  ASSERT_TRUE(visible(search::search_page_id));
  EXPECT_EQ(text_of("search_field_text"), "bleeding|");
  EXPECT_EQ(text_of(search::result_title_id(1)), first);
  EXPECT_EQ(app->screen().find("search_body")->scroll_offset, scrolled);
  // Its own back closes it, over the screen the reader went back to.
  tap("search_close_button");
  EXPECT_FALSE(visible(search::search_page_id));
  EXPECT_TRUE(visible("home_menu"));
}

// A page over the screen that opened it, a tool's or a topic's of its own, opens from the
// results by the reader's own taps, and its back returns to them.
TEST_F(AppSearch, APageOverItsOpenerReturnsToTheResults) {
  const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
      {"contraction timer", "timer_page", "main_timer_button"},
      {"hospital bag", "bag_page", "main_bag_button"},
      {"painkillers in pregnancy", "medicines_page", "medicines_button"},
  };
  open_with_slash();
  for (const auto& [query, page, opener] : cases) {
    type(query);
    key(SDLK_RETURN);
    ASSERT_TRUE(visible(page)) << query;
    EXPECT_EQ(app->take_clicks().back(), opener) << query;
    key(SDLK_ESCAPE);
    EXPECT_FALSE(visible(page)) << query;
    ASSERT_TRUE(visible(search::search_page_id)) << query;
    EXPECT_EQ(text_of("search_field_text"), std::string(query) + "|");
    for (std::size_t n = std::string(query).size(); n > 0; --n) key(SDLK_BACKSPACE);
  }
}

// A help line opens with its box at the top, so that every sign in it shows.
TEST_F(AppSearch, AHelpLineOpensAtItsBox) {
  open_with_slash();
  type("fever baby");
  EXPECT_EQ(text_of(search::result_title_id(1)), "Your newborn baby");
  key(SDLK_RETURN);
  const draw::Box* box = app->screen().find("newborn_help");
  const draw::Box* urgent = app->screen().find("newborn_help_1");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(urgent, nullptr);
  EXPECT_GT(urgent->clip.h, 0);
  EXPECT_NEAR(urgent->clip.h, urgent->rect.h, 0.5) << "the box's first line shows whole";
}

// A browser's text box sends its whole text at each change, a composition under way included.
TEST_F(AppSearch, TheWholeTextFromAPlatformTextBox) {
  open_with_slash();
  app->search_text("week 1", false);
  EXPECT_EQ(text_of(search::result_title_id(1)), "Weeks 1\u20132");
  app->search_text("week 13", true);
  EXPECT_EQ(text_of("search_field_text"), "week 13|");
  // The word being composed does not search yet.
  EXPECT_EQ(text_of(search::result_title_id(1)), "Week by week");
  app->search_text("week 13", false);
  EXPECT_EQ(text_of(search::result_title_id(1)), "Week 13");
}

// `/` brings the search up over the screen the reader is on, whose search button lies on another
// screen, so that its back returns them there.
TEST_F(AppSearch, SlashSearchesOverTheScreenAndBackReturnsToIt) {
  tap("main_guide_button");
  tap("week_by_week_button");
  tap("week_button_12");
  ASSERT_TRUE(visible("week_page_12"));
  open_with_slash();
  EXPECT_EQ(app->take_clicks().back(), "home_search_button");
  key(SDLK_ESCAPE);
  EXPECT_FALSE(visible(search::search_page_id));
  EXPECT_TRUE(visible("week_page_12"));
}

TEST_F(AppSearch, KeyboardOnly) {
  open_with_slash();
  type("pre eclampsia");
  // Space types, and Tab then Enter opens the focused result.
  key(SDLK_TAB);  // the back button
  key(SDLK_TAB);  // the first result
  ASSERT_TRUE(app->focus());
  EXPECT_EQ(app->screen().boxes[*app->focus()].id, search::result_place_id(1));
  key(SDLK_RETURN);
  EXPECT_TRUE(visible("signs_symptoms_panel"));
}

// A search screen without the texts the field writes to: it opens and closes as any screen, and
// typing into it does nothing.
class AppHalfSearch : public AppSearch {
 protected:
  void SetUp() override {
    window::AppOptions options;
    options.scene = dir_.write("half.yaml", R"(nodes:
  - id: menu
    look: {fill: "#ffffff", padding: 16}
    children:
      - id: open
        on_click: search.Button_Two
        look: {text: "Search", height: 48}
  - id: search_page
    shown: false
    look: {fill: "#ffffff"}
    children:
      - id: search_close_button
        on_click: search.Button_One
        look: {text: "Back", height: 48}
  - id: search_closed
controllers:
  - class: SideMenu1
    id: search
    node: search_page
    fields: {PannelOne: search_closed, PannelTwo: search_page, ButtonOne: search_close_button,
             ButtonTwo: open}
)");
    options.renderer = window::RendererKind::software;
    app = std::make_unique<window::App>(options, out, [this] { return now; });
    ASSERT_EQ(app->start(), std::nullopt);
  }
  testing_support::TempDir dir_;
};

TEST_F(AppHalfSearch, HasNoFieldAndDoesNotBreak) {
  tap("open");
  EXPECT_TRUE(visible(search::search_page_id));
  type("labour");
  key(SDLK_BACKSPACE);
  key(SDLK_RETURN);
  tap("search_close_button");
  EXPECT_FALSE(visible(search::search_page_id));
  // Without a field, `/` has nothing to bring up.
  key(SDLK_SLASH);
  EXPECT_FALSE(visible(search::search_page_id));
}

}  // namespace

// The field's texts keep both themes' colours: typed text is the results' ink in each, and a
// change of theme while the search shows recolours them.
TEST_F(AppSearch, TypedTextIsInkInEachTheme) {
  auto colour_of = [&](std::string_view id) { return app->screen().find(id)->look->style.colour; };
  open_with_slash();
  type("jab");
  const look::Colour light = colour_of("search_field_text");
  EXPECT_EQ(light, colour_of(search::result_title_id(1)));
  app->set_theme(look::Theme::dark);
  const look::Colour dark = colour_of("search_field_text");
  EXPECT_NE(dark, light);
  EXPECT_EQ(dark, colour_of(search::result_title_id(1)));
  app->set_theme(look::Theme::light);
  EXPECT_EQ(colour_of("search_field_text"), light);
}
