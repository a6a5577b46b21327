#include "search/snippet.hpp"

#include <algorithm>

namespace search {
namespace {

// A little of what comes before the first match.
constexpr std::size_t words_before_match = 4;

}  // namespace

Snippet make_snippet(std::string_view text, const std::function<bool(const Token&)>& marked,
                     std::size_t limit) {
  std::vector<Token> tokens = tokenize(text);
  std::vector<std::pair<std::size_t, std::size_t>> marks;
  std::vector<Token> words;
  for (Token& t : tokens) {
    if (marked(t)) marks.emplace_back(t.begin, t.end);
    if (!t.joined) words.push_back(std::move(t));
  }
  std::sort(marks.begin(), marks.end());
  // A hyphened word and its parts are marked over one another, or with only the hyphen between.
  auto joins = [&](std::size_t end, std::size_t begin) {
    if (begin <= end) return true;
    return is_hyphen(text.substr(end, begin - end));
  };
  for (std::size_t i = 1; i < marks.size();) {
    if (joins(marks[i - 1].second, marks[i].first)) {
      marks[i - 1].second = std::max(marks[i - 1].second, marks[i].second);
      marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  std::size_t first_mark = words.size();
  for (std::size_t i = 0; i < words.size() && !marks.empty(); ++i) {
    if (words[i].end > marks.front().first) {
      first_mark = i;
      break;
    }
  }
  std::size_t start =
      first_mark == words.size() || first_mark < words_before_match || text.size() <= limit
          ? 0
          : first_mark - words_before_match;
  std::size_t begin = start == 0 ? 0 : words[start].begin;
  // The words before the match give way to it when together they pass the limit.
  if (first_mark < words.size() && words[first_mark].end - begin > limit) {
    begin = words[first_mark].begin;
  }
  // After the last whole word within the limit; inside the first word, at the start of a
  // character, when that word alone passes it.
  std::size_t end = text.size();
  if (end - begin > limit) {
    end = begin;
    for (const Token& w : words) {
      if (w.begin < begin) continue;
      if (w.end - begin > limit) break;
      end = w.end;
    }
    if (end == begin) {
      end = begin + limit;
      while (end > begin && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
    }
    // No cut that drops no more than the " …" it would add: a last full stop stays.
    if (text.size() - end <= std::string_view(" …").size()) end = text.size();
  }

  Snippet out;
  if (begin > 0) out.text += "… ";
  std::size_t mark = 0;
  bool space = false;
  for (std::size_t at = begin; at < end; ++at) {
    while (mark < marks.size() && marks[mark].second <= at) ++mark;
    char c = text[at];
    if (c == '\n' || c == ' ' || c == '\t') {
      space = !out.text.empty();
      continue;
    }
    if (space) out.text += ' ';
    space = false;
    if (mark < marks.size() && marks[mark].first == at) {
      out.marks.emplace_back(out.text.size(), out.text.size() + (marks[mark].second - at));
    }
    out.text += c;
  }
  // A mark cut short by the end stops there.
  for (auto& [from, to] : out.marks) to = std::min(to, out.text.size());
  if (end < text.size()) out.text += " …";
  return out;
}

std::string bracketed(const Snippet& snippet, std::string_view open, std::string_view close) {
  std::string out;
  std::size_t at = 0;
  for (const auto& [begin, end] : snippet.marks) {
    out.append(snippet.text, at, begin - at);
    out.append(open);
    out.append(snippet.text, begin, end - begin);
    out.append(close);
    at = end;
  }
  out.append(snippet.text, at);
  return out;
}

}  // namespace search
