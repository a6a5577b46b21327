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

// The tables as they are generated, each code point as its step from the entry before: a run's
// first from the last of the run before, its last from its first; a mapping's code from the code
// before. Added up in order, they give each table sorted by code point; no character is in both.
struct FoldRangeStep {
  char32_t gap;
  char32_t length;
  FoldRange::Kind kind;
};

struct FoldMappingStep {
  std::uint16_t step;
  unsigned char folded_bytes[7];
};

extern const std::span<const FoldRangeStep> fold_range_steps;
extern const std::span<const FoldMappingStep> fold_mapping_steps;

}  // namespace search
