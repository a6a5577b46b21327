#include "search/fold.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace search {
namespace {

// Where a code point leaves a word: a letter or digit folds to lower-case ASCII (or stays, for
// letters outside the Latin ones), an apostrophe inside a word vanishes, a hyphen or dash joins
// the parts of a compound, and everything else separates.
enum class Kind { letters, apostrophe, hyphen, separator };

struct Folded {
  Kind kind = Kind::separator;
  std::string_view text;
};

// U+00C0 to U+00FF folded to their base letters ("" for the signs among them).
constexpr std::array<std::string_view, 64> latin1 = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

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

// The blocks of other scripts' letters, roughly: punctuation, symbols, arrows, bullets and emoji
// lie between and after them.
bool is_other_letter(char32_t cp) {
  return (cp >= 0x180 && cp < 0x2000) || (cp >= 0x3040 && cp < 0xD800) ||
         (cp >= 0xF900 && cp < 0xFE00) || (cp >= 0x20000 && cp < 0x30000);
}

Folded fold(char32_t cp, std::string& scratch) {
  if (cp < 0x80) {
    char c = static_cast<char>(cp);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      scratch.assign(1, c);
      return {Kind::letters, scratch};
    }
    if (c == '\'') return {Kind::apostrophe, {}};
    if (c == '-') return {Kind::hyphen, {}};
    return {};
  }
  if (cp == 0x2019 || cp == 0x2018) return {Kind::apostrophe, {}};
  if (cp == 0x2010 || cp == 0x2011 || cp == 0x2013) return {Kind::hyphen, {}};
  if (cp >= 0xC0 && cp <= 0xFF && !latin1[cp - 0xC0].empty()) {
    return {Kind::letters, latin1[cp - 0xC0]};
  }
  // Latin Extended-A pairs upper and lower case as even and odd; their base letters are not
  // worth a table here, so they stay as they are, in lower case.
  if (cp >= 0x100 && cp <= 0x17F) cp |= 1;
  // Cyrillic capitals, of the other scripts the likeliest among readers here, fold to lower case.
  if (cp >= 0x410 && cp <= 0x42F) cp += 0x20;
  if (cp >= 0x400 && cp <= 0x40F) cp += 0x50;
  if (is_other_letter(cp)) {
    // Other scripts keep their letters as they are: a word of them still matches itself.
    scratch.clear();
    std::size_t n = cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    const unsigned char lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    scratch += static_cast<char>(lead[n] | (cp >> (6 * (n - 1))));
    for (std::size_t i = n - 1; i > 0; --i) {
      scratch += static_cast<char>(0x80 | ((cp >> (6 * (i - 1))) & 0x3f));
    }
    return {Kind::letters, scratch};
  }
  return {};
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

std::string fold_word(std::string_view word) {
  std::vector<Token> tokens = tokenize(word);
  std::string out;
  for (const Token& t : tokens) {
    if (!t.joined) out += t.surface;
  }
  return singular(out);
}

}  // namespace search
