/*
 * Merges in the file's own text form rather than field by field: each side's tools are formatted
 * and split into sets of lines by key, the sets are combined, and the result goes through
 * parse_details again, so that it meets the rules a file must meet. The details bypass this and
 * are chosen whole at the end.
 */
#include "store/details_merge.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace store {
namespace {

// Each key's lines, the version line and comments left out.
using Lines = std::map<std::string, std::set<std::string>>;

Lines lines_by_key(const scene::ReaderTools& tools) {
  const std::string text = format_details({std::nullopt, tools});
  Lines lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::size_t colon = line.find(": ");
    if (line.empty() || line.front() == '#' || colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon);
    if (key != "version") lines[key].insert(line);
  }
  return lines;
}

// The empty set is static, so the reference given for a missing key stays valid after the return.
const std::set<std::string>& of(const Lines& lines, const std::string& key) {
  static const std::set<std::string> none;
  const auto found = lines.find(key);
  return found == lines.end() ? none : found->second;
}

}  // namespace

Kept merged(const Kept& base, const Kept& mine, const Kept& theirs) {
  const Lines before = lines_by_key(base.tools);
  const Lines now = lines_by_key(mine.tools);
  const Lines there = lines_by_key(theirs.tools);
  std::set<std::string> keys;
  for (const Lines* lines : {&before, &now, &there}) {
    for (const auto& [key, _] : *lines) keys.insert(key);
  }
  std::string text = "version: " + std::to_string(details_version) + "\n";
  for (const std::string& key : keys) {
    const std::set<std::string>& old = of(before, key);
    const std::set<std::string>& ours = of(now, key);
    std::set<std::string> out = of(there, key);
    if (list_key(key)) {
      // With ticks a, b in base, a, c in mine and a, b, d in theirs, b is erased and c inserted,
      // leaving a, c, d.
      for (const std::string& line : old) {
        if (!ours.contains(line)) out.erase(line);
      }
      for (const std::string& line : ours) {
        if (!old.contains(line)) out.insert(line);
      }
    } else if (ours != old) {
      // A number cleared here leaves ours empty, which takes the line out as well.
      out = ours;
    }
    // Sorted lines keep the contractions oldest first: each starts with its time.
    for (const std::string& line : out) text += line + "\n";
  }
  auto parsed = parse_details(text);
  Kept* kept = std::get_if<Kept>(&parsed);
  // The union can pass a limit: 300 ticks added here and 300 others there make 600, over
  // max_ticked.
  if (!kept) return mine;
  // The details are one entry, made on one screen: never half of each guide's.
  kept->details = mine.details != base.details ? mine.details : theirs.details;
  return std::move(*kept);
}

}  // namespace store
