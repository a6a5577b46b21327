/*
 * Cuts a piece out of a text and carries the marked ranges over to it. make_snippet() merges the
 * marks, picks the cut by whole words, then copies byte by byte while squeezing white space, so
 * each mark's place is taken from the output's length at that moment. bracketed() relies on the
 * marks being in order and apart.
 */
#include "search/snippet.hpp"

#include <algorithm>

namespace search {
namespace {

// About two lines of a phone's screen, and a little of what comes before the first match.
constexpr std::size_t snippet_bytes = 140;
constexpr std::size_t words_before_match = 4;

}  // namespace

Snippet make_snippet(std::string_view text, const std::function<bool(const Token&)>& marked) {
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
    std::string_view gap = text.substr(end, begin - end);
    return gap == "-" || gap == "\u2010" || gap == "\u2011" || gap == "\u2013";
  };
  // The index stays put after a merge, so the longer mark is tried against the next one too. In
  // "well-being", marks 0 to 4 and 5 to 10 have only "-" between them and become 0 to 10.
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
  // With the first match at word 10 the snippet starts at word 6; at word 3 it starts with the
  // text.
  std::size_t start = first_mark == words.size() || first_mark < words_before_match
                          ? 0
                          : first_mark - words_before_match;
  std::size_t begin = start == 0 ? 0 : words[start].begin;
  std::size_t end = text.size();
  for (std::size_t i = start; i < words.size(); ++i) {
    // The length limit applies only past the first matched word, so that word is never cut off.
    if (words[i].end - begin > snippet_bytes && i > first_mark) {
      end = words[i - 1].end;
      break;
    }
  }

  Snippet out;
  if (begin > 0) out.text += "… ";
  std::size_t mark = 0;
  bool space = false;
  for (std::size_t at = begin; at < end; ++at) {
    while (mark < marks.size() && marks[mark].second <= at) ++mark;
    char c = text[at];
    if (c == '\n' || c == ' ' || c == '\t') {
      // A space is written only once another character follows. In "a\n\n b" the b moves from byte
      // 4 to byte 2, and its mark with it.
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
