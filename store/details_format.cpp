#include "store/details_format.hpp"

#include <charconv>
#include <optional>

#include "console/printable.hpp"
#include "dating/calendar.hpp"

namespace store {

std::string format_details(const scene::Details& details) {
  return "# Your details for the pregnancy and baby guide. They stay on this device.\n"
         "version: " +
         std::to_string(details_version) + "\ndue_date: " + dating::iso(details.due_date) +
         "\nfirst_baby: " + (details.first_baby ? "true" : "false") + "\n";
}

namespace {

std::string at(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

std::variant<scene::Details, std::string> parse_details(std::string_view text) {
  if (text.size() > max_details_bytes) return std::string("the file is too large to be ours");
  if (text.empty()) return std::string("the file is empty");
  if (text.back() != '\n') return std::string("the file ends in the middle of a line");
  std::optional<int> version;
  std::optional<scene::Date> due;
  std::optional<bool> first_baby;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (line.empty() || line.front() == '#') continue;
    for (char c : line) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        return at(number, "a control character");
    }
    const std::size_t colon = line.find(": ");
    if (colon == std::string_view::npos) return at(number, "not a `key: value` line");
    const std::string_view key = line.substr(0, colon);
    const std::string_view value = line.substr(colon + 2);
    if (!version && key != "version") return at(number, "the version must come first");
    if (key == "version") {
      if (version) return at(number, "a second version");
      int v = 0;
      auto [ptr, error] = std::from_chars(value.data(), value.data() + value.size(), v);
      if (error != std::errc{} || ptr != value.data() + value.size() || v < 1) {
        return at(number, "the version is not a number");
      }
      if (v > details_version) {
        return at(number, "written by a newer version of the guide (file version " +
                              std::to_string(v) + ")");
      }
      version = v;
    } else if (key == "due_date") {
      if (due) return at(number, "a second due_date");
      due = dating::parse_iso(value);
      if (!due) return at(number, "the due date is not a date written YYYY-MM-DD");
    } else if (key == "first_baby") {
      if (first_baby) return at(number, "a second first_baby");
      if (value != "true" && value != "false") return at(number, "first_baby is not true or false");
      first_baby = value == "true";
    } else {
      return at(number, "an unknown key '" + console::excerpt(key) + "'");
    }
  }
  if (!version) return std::string("the version is missing");
  if (!due) return std::string("the due date is missing");
  if (!first_baby) return std::string("first_baby is missing");
  return scene::Details{*due, *first_baby};
}

}  // namespace store
