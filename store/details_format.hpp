// The details file's text: a version line, then one `key: value` line each for the due date,
// whether this is a first baby, whether the pregnancy has ended, the birth date, the reader's
// phone numbers, each contraction timed and each item ticked. Read strictly, so that a file cut
// short or changed by hand is never half-understood. A file of an earlier version (1: the due
// date and first baby only; 2: without the pregnancy's end and the birth date) reads as it always
// did; every save writes the current version.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "scene/details_store.hpp"

namespace store {

inline constexpr int details_version = 3;
// Far more than the file ever holds; anything larger is not one of ours.
inline constexpr std::size_t max_details_bytes = 64 * 1024;
// The most that a file holds of each list; a longer one is not one of ours.
inline constexpr std::size_t max_contractions = 1000;
inline constexpr std::size_t max_ticked = 500;

// Everything the file holds.
struct Kept {
  std::optional<scene::Details> details;
  scene::ReaderTools tools;
  friend bool operator==(const Kept&, const Kept&) = default;
};

// Whether a key may come on many lines, one for each item of a list.
bool list_key(std::string_view key);

std::string format_details(const Kept& kept);
// What the text holds, or what is wrong with it, as "line N: ..." where it has a line.
std::variant<Kept, std::string> parse_details(std::string_view text);

}  // namespace store
