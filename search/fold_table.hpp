// The table by which search folds a character, generated from the Unicode Character Database
// into fold_table.cpp by scripts/fold-table.py, which says how it folds. A character in neither
// list separates words.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace search {

// Runs of characters of a word that stay as they are, or that join a word and add nothing to it
// (the accents typed after their letter).
struct FoldRange {
  enum Kind : std::uint8_t { itself, mark };
  char32_t first;
  char32_t last;
  Kind kind;
};

// A character of a word and what it folds to: the bytes of its UTF-8, ended by a zero, held in
// place. The longest folds take six bytes; a longer one would not compile.
struct FoldMapping {
  char32_t code;
  unsigned char folded_bytes[7];

  std::string_view folded() const { return reinterpret_cast<const char*>(folded_bytes); }
};

// Each sorted by code point; no character is in both.
extern const std::span<const FoldRange> fold_ranges;
extern const std::span<const FoldMapping> fold_mappings;

}  // namespace search
