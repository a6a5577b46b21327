#!/usr/bin/env python3
"""Writes search/fold_table.cpp, the table by which search folds a character, from the Unicode
Character Database that Debian's unicode-data package installs.

Usage: fold-table.py [UCD_FOLDER] > search/fold_table.cpp

A letter or digit belongs to a word and folds to lower case (the full case folding); a Latin one
also loses its accents (its decompositions, the marks among them dropped, and the base letter
that names a letter "WITH" a stroke or hook), so that "Łódź" reads as "lodz"; a digit of any
script folds to its ASCII digit; letters of other scripts stay as they are, but for their case.
The combining marks that the scripts inherit (accents typed after their letter) join a word and
add nothing to it; every other character separates words.
"""
import sys

ucd = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"


def fields(name):
    with open(f"{ucd}/{name}", encoding="utf-8") as data:
        for line in data:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def code_points(text):
    return [int(cp, 16) for cp in text.split()]


names, categories, decompositions, digits = {}, {}, {}, {}
first_of_range = None
for row in fields("UnicodeData.txt"):
    cp, name, category = int(row[0], 16), row[1], row[2]
    if name.endswith(", First>"):
        first_of_range = cp
        continue
    span = range(first_of_range, cp + 1) if name.endswith(", Last>") else [cp]
    for each in span:
        names[each], categories[each] = name, category
    if row[5]:
        # A compatibility decomposition starts with its tag ("<compat> 0066 0069").
        decompositions[cp] = code_points(row[5].split(">")[-1])
    if row[6]:
        digits[cp] = row[6]
code_by_name = {name: cp for cp, name in names.items() if not name.startswith("<")}

scripts = {}
for row in fields("Scripts.txt"):
    first, _, last = row[0].partition("..")
    for cp in range(int(first, 16), int(last or first, 16) + 1):
        scripts[cp] = row[1]

case_folding = {}
for row in fields("CaseFolding.txt"):
    if row[1] in ("C", "F"):
        case_folding[int(row[0], 16)] = code_points(row[2])

# Latin letters that Unicode neither decomposes nor names after a base letter.
latin_by_name = {"LATIN SMALL LETTER AE": "ae", "LATIN SMALL LIGATURE OE": "oe",
                 "LATIN SMALL LETTER THORN": "th", "LATIN SMALL LETTER ETH": "d",
                 "LATIN SMALL LETTER DOTLESS I": "i", "LATIN SMALL LETTER DOTLESS J": "j"}


def is_word_character(cp):
    category = categories.get(cp, "Cn")
    return category[0] == "L" or category in ("Nd", "Nl") or (
        category[0] == "M" and scripts.get(cp) != "Inherited")


def is_dropped_mark(cp):
    return categories.get(cp, "Cn") in ("Mn", "Me") and scripts.get(cp) == "Inherited"


def case_folded(cp):
    return "".join(map(chr, case_folding.get(cp, [cp])))


def latin_folded(cp):
    if cp in case_folding and case_folding[cp] != [cp]:
        return "".join(part_folded(part) for part in case_folding[cp])
    if cp in decompositions:
        return "".join(part_folded(part) for part in decompositions[cp])
    name = names.get(cp, "")
    if name in latin_by_name:
        return latin_by_name[name]
    base = name.split(" WITH ")[0]
    if base != name and base in code_by_name:
        return latin_folded(code_by_name[base])
    return chr(cp)


# A part of a decomposition: the marks and signs among them leave nothing.
def part_folded(cp):
    if not is_word_character(cp):
        return ""
    return folded(cp)


def folded(cp):
    if cp in digits and categories[cp] == "Nd":
        return digits[cp]
    if scripts.get(cp) == "Latin":
        return latin_folded(cp)
    return case_folded(cp)


# The bytes of a fold's UTF-8, as numbers: the table is data that a reader never sees, and the
# browser's fonts take the characters of the sources' string literals. A comment shows them.
def as_bytes(text):
    return ", ".join(f"0x{b:02X}" for b in text.encode("utf-8"))


# "Ł l": the character and its fold, when both are letters or digits that a comment can show.
def shown(cp, text):
    def plain(c):
        return categories.get(ord(c), "Cn")[0] in "LN"
    return f"{chr(cp)} {text}" if plain(chr(cp)) and all(map(plain, text)) else ""


# Runs of characters that stay as they are, or are dropped marks; each other word character
# with what it folds to.
ranges, mappings = [], []
for cp in range(0x110000):
    if is_dropped_mark(cp):
        kind, mapped = "mark", None
    elif is_word_character(cp):
        mapped = folded(cp)
        kind = "itself" if mapped == chr(cp) else None
    else:
        continue
    if kind is None:
        mappings.append((cp, mapped))
    elif ranges and ranges[-1][1] == cp - 1 and ranges[-1][2] == kind:
        ranges[-1][1] = cp
    else:
        ranges.append([cp, cp, kind])

out = sys.stdout
version = open(f"{ucd}/ReadMe.txt", encoding="utf-8").read().split("for Version ")[1].split()[0]
out.write("// Generated by scripts/fold-table.py from the Unicode Character Database "
          f"{version}; do not edit.\n")
out.write('#include "search/fold_table.hpp"\n\nnamespace search {\nnamespace {\n\n')
# One entry a line, as it is written, so that a new version of the data changes its own lines.
# Each code point is written as its step from the entry before (the table's size in a download is
# that of the steps, which repeat, not of the code points); fold.cpp adds them up once.
out.write("// clang-format off\n")
out.write("constexpr FoldRangeStep ranges[] = {\n")
last = 0
for first, end, kind in ranges:
    out.write(f"    {{0x{first - last:X}, 0x{end - first:X}, FoldRange::{kind}}},\n")
    last = end
out.write("};\n\nconstexpr FoldMappingStep mappings[] = {\n")
previous = 0
for cp, mapped in mappings:
    assert cp - previous < 1 << 16, f"U+{cp:04X} is too far from the mapping before it"
    comment = shown(cp, mapped)
    out.write(f"    {{0x{cp - previous:X}, {{{as_bytes(mapped)}}}}},"
              f"{'  // ' + comment if comment else ''}\n")
    previous = cp
out.write("};\n// clang-format on\n\n}  // namespace\n\n")
out.write("const std::span<const FoldRangeStep> fold_range_steps = ranges;\n")
out.write("const std::span<const FoldMappingStep> fold_mapping_steps = mappings;\n\n"
          "}  // namespace search\n")
