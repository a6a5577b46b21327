// The nodes of a scene's search screen, by id: the page, its field, its status line, its help,
// the line that says a word was corrected, and the places where results (or, on an empty field,
// common questions) show. A front end that finds the page types into it; the index leaves the
// page out, as it is no page of the guide.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace search {

inline constexpr std::string_view search_page_id = "search_page";
inline constexpr std::string_view search_field_text_id = "search_field_text";
inline constexpr std::string_view search_status_id = "search_status";
// Where to get help, with the numbers to call, shown while nothing is found (a screen may have
// none): the reader may be searching because something feels wrong.
inline constexpr std::string_view search_help_id = "search_help";
// Shown while a word typed was corrected: a text that says what was searched for ("{words}" in it
// stands for the words) and a button that searches for the words as typed ("{typed}" in its
// text). A screen without them searches for the words as typed.
inline constexpr std::string_view search_correction_id = "search_correction";
inline constexpr std::string_view search_correction_text_id = "search_correction_text";
inline constexpr std::string_view search_as_typed_id = "search_as_typed_button";

// The button of the result place `n` (from 1), and its title and snippet texts.
inline std::string result_place_id(std::size_t n) { return "search_result_" + std::to_string(n); }
inline std::string result_title_id(std::size_t n) { return result_place_id(n) + "_title"; }
inline std::string result_snippet_id(std::size_t n) { return result_place_id(n) + "_snippet"; }
// Whether the front end shows and hides the node `id` itself: a result place, as many as it has
// results for (adding places past the scene's own, after them, as it needs), its help and its
// correction.
inline bool shown_by_field(std::string_view id) {
  if (id == search_help_id || id == search_correction_id) return true;
  constexpr std::string_view prefix = "search_result_";
  if (!id.starts_with(prefix) || id.size() == prefix.size()) return false;
  return id.substr(prefix.size()).find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace search
