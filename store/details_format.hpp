// The details file's text: a version line, then one `key: value` line each for the due date and
// whether this is a first baby. Read strictly, so that a file cut short or changed by hand is
// never half-understood.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "scene/details_store.hpp"

namespace store {

inline constexpr int details_version = 1;
// Far more than the file ever holds; anything larger is not one of ours.
inline constexpr std::size_t max_details_bytes = 4096;

std::string format_details(const scene::Details& details);
// The details, or what is wrong with the text, as "line N: ..." where it has a line.
std::variant<scene::Details, std::string> parse_details(std::string_view text);

}  // namespace store
