#include "search/fold.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <vector>

#include "search/fold_table.hpp"

namespace search {
namespace {

// Where a code point leaves a word: a letter or digit folds (fold_table.hpp), a mark joins the
// word and adds nothing, an apostrophe inside a word vanishes, a hyphen or dash joins the parts of
// a compound, and everything else separates.
enum class Kind { letters, mark, apostrophe, hyphen, separator };

struct Folded {
  Kind kind = Kind::separator;
  std::string_view text;
};

constexpr std::array<char32_t, 3> apostrophes = {U'\'', U'\u2018', U'\u2019'};
constexpr std::array<char32_t, 4> hyphens = {U'-', U'\u2010', U'\u2011', U'\u2013'};

bool is_one_of(const auto& set, char32_t cp) {
  return std::find(set.begin(), set.end(), cp) != set.end();
}

// Decodes one code point at `at`, moving past it; nullopt for a byte that starts no valid
// sequence, which is skipped alone.
std::optional<char32_t> decode(std::string_view text, std::size_t& at) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  std::size_t length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return std::nullopt;
  }
  char32_t cp = length == 1 ? lead : lead & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next >> 6) != 2) {
      ++at;
      return std::nullopt;
    }
    cp = (cp << 6) | (next & 0x3f);
  }
  at += length;
  return cp;
}

void append_utf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return;
  }
  std::size_t n = cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  const unsigned char lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(lead[n] | (cp >> (6 * (n - 1))));
  for (std::size_t i = n - 1; i > 0; --i)
    out += static_cast<char>(0x80 | ((cp >> (6 * (i - 1))) & 0x3f));
}

// The generated tables' steps added up, once.
const std::vector<FoldRange>& fold_ranges() {
  static const std::vector<FoldRange> ranges = [] {
    std::vector<FoldRange> all;
    all.reserve(fold_range_steps.size());
    char32_t last = 0;
    for (const FoldRangeStep& step : fold_range_steps) {
      const char32_t first = last + step.gap;
      last = first + step.length;
      all.push_back({first, last, step.kind});
    }
    return all;
  }();
  return ranges;
}

const std::vector<FoldMapping>& fold_mappings() {
  static const std::vector<FoldMapping> mappings = [] {
    std::vector<FoldMapping> all(fold_mapping_steps.size());
    char32_t code = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
      code += fold_mapping_steps[i].step;
      all[i].code = code;
      std::copy(std::begin(fold_mapping_steps[i].folded_bytes),
                std::end(fold_mapping_steps[i].folded_bytes), all[i].folded_bytes);
    }
    return all;
  }();
  return mappings;
}

Folded fold_from_tables(char32_t cp, std::string& scratch) {
  if (is_one_of(apostrophes, cp)) return {Kind::apostrophe, {}};
  if (is_one_of(hyphens, cp)) return {Kind::hyphen, {}};
  const std::vector<FoldMapping>& mappings = fold_mappings();
  auto mapping = std::lower_bound(mappings.begin(), mappings.end(), cp,
                                  [](const FoldMapping& m, char32_t c) { return m.code < c; });
  if (mapping != mappings.end() && mapping->code == cp) return {Kind::letters, mapping->folded()};
  // The last run that starts at or before `cp`.
  const std::vector<FoldRange>& ranges = fold_ranges();
  auto range = std::upper_bound(ranges.begin(), ranges.end(), cp,
                                [](char32_t c, const FoldRange& r) { return c < r.first; });
  if (range == ranges.begin() || (--range)->last < cp) return {};
  if (range->kind == FoldRange::mark) return {Kind::mark, {}};
  scratch.clear();
  append_utf8(cp, scratch);
  return {Kind::letters, scratch};
}

// ASCII, nearly all that a guide and a query hold, looked up in the tables once.
const std::array<Folded, 0x80>& ascii_folded() {
  static const std::array<char, 0x80> characters = [] {
    std::array<char, 0x80> all{};
    for (std::size_t c = 0; c < all.size(); ++c) all[c] = static_cast<char>(c);
    return all;
  }();
  static const std::array<Folded, 0x80> folded = [] {
    std::array<Folded, 0x80> all;
    std::string scratch;
    for (char32_t c = 0; c < all.size(); ++c) {
      all[c] = fold_from_tables(c, scratch);
      // A letter that stays itself points into `scratch`, which goes.
      if (all[c].text.data() == scratch.data()) all[c].text = {&characters[c], 1};
    }
    return all;
  }();
  return folded;
}

Folded fold(char32_t cp, std::string& scratch) {
  return cp < 0x80 ? ascii_folded()[cp] : fold_from_tables(cp, scratch);
}

bool ends_with(const std::string& word, std::string_view end) {
  return word.size() >= end.size() && word.compare(word.size() - end.size(), end.size(), end) == 0;
}

// Words whose plural means something else in the guide: the waters of labour are not water.
bool keeps_its_plural(const std::string& word) { return word == "waters"; }

}  // namespace

std::string singular(std::string word) {
  if (word.size() <= 3 || keeps_its_plural(word)) return word;
  if (ends_with(word, "ies") && word.size() > 4) {
    word.replace(word.size() - 3, 3, "y");
  } else if (ends_with(word, "sses")) {
    word.resize(word.size() - 2);
  } else if (ends_with(word, "s") && !ends_with(word, "ss") && !ends_with(word, "us") &&
             !ends_with(word, "is")) {
    word.pop_back();
  }
  return word;
}

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::string scratch;
  Token current;
  bool in_word = false;
  // The parts of the compound being read, by index into `tokens`.
  std::size_t compound_first = 0;
  std::size_t compound_parts = 0;
  std::uint32_t position = 0;

  auto finish_word = [&] {
    if (!in_word) return;
    in_word = false;
    if (current.surface.empty()) return;
    current.word = singular(current.surface);
    current.position = position++;
    if (compound_parts == 0) compound_first = tokens.size();
    ++compound_parts;
    tokens.push_back(current);
  };
  // Numbers joined by a dash are a range ("1–2", "20–32"), not a word of their own.
  auto all_digits = [](const std::string& w) {
    return std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  auto finish_compound = [&] {
    bool range = std::any_of(tokens.end() - static_cast<std::ptrdiff_t>(compound_parts),
                             tokens.end(), [&](const Token& t) { return all_digits(t.surface); });
    if (compound_parts > 1 && !range) {
      Token joined;
      joined.begin = tokens[compound_first].begin;
      joined.end = tokens.back().end;
      joined.position = tokens[compound_first].position;
      joined.joined = true;
      for (std::size_t i = compound_first; i < tokens.size(); ++i)
        joined.surface += tokens[i].surface;
      joined.word = singular(joined.surface);
      tokens.push_back(std::move(joined));
    }
    compound_parts = 0;
  };

  for (std::size_t at = 0; at < text.size();) {
    std::size_t begin = at;
    std::optional<char32_t> cp = decode(text, at);
    Folded f = cp ? fold(*cp, scratch) : Folded{};
    switch (f.kind) {
      case Kind::letters:
        if (!in_word) {
          in_word = true;
          current = Token{};
          current.begin = static_cast<std::uint32_t>(begin);
        }
        current.surface += f.text;
        current.end = static_cast<std::uint32_t>(at);
        break;
      case Kind::mark:
        if (in_word) current.end = static_cast<std::uint32_t>(at);
        break;
      case Kind::apostrophe:
        // "baby's" reads as "babys", whose singular is "baby"; one outside a word separates.
        if (!in_word) finish_compound();
        break;
      case Kind::hyphen:
        finish_word();
        break;
      case Kind::separator:
        finish_word();
        finish_compound();
        break;
    }
  }
  finish_word();
  finish_compound();
  return tokens;
}

bool is_hyphen(std::string_view text) {
  std::string hyphen;
  for (char32_t cp : hyphens) {
    hyphen.clear();
    append_utf8(cp, hyphen);
    if (text == hyphen) return true;
  }
  return false;
}

std::string fold_word(std::string_view word) {
  std::vector<Token> tokens = tokenize(word);
  std::string out;
  for (const Token& t : tokens) {
    if (!t.joined) out += t.surface;
  }
  return singular(out);
}

}  // namespace search
