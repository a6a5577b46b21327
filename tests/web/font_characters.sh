#!/usr/bin/env bash
# The characters the browser's fonts keep: those of a scene and of the sources' string and
# character literals, escapes read, in a header as in a source file; not those of comments.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'text: "Caf\xc3\xa9"\n' >"$work/scene.yaml"
cat >"$work/shown.hpp" <<'CPP'
// A comment's arrow → is never drawn.
inline const char* separator = "\u00b7";
inline const char* times = "\xc3\x97";
inline const char* raw = R"(“quoted”)";
/* Nor ↓ in a block comment. */
inline const char32_t* wide = U"\U0001F600";
inline char pound = '\xa3';
CPP
"$script" "$work/characters.txt" "$work/scene.yaml" -- "$work/shown.hpp"
characters=$(cat "$work/characters.txt")
fail=0
for wanted in é · × “ ” 😀 a '~'; do
  [[ $characters == *"$wanted"* ]] || { echo "missing: $wanted" >&2; fail=1; }
done
for unwanted in → ↓ £; do
  [[ $characters != *"$unwanted"* ]] || { echo "kept from a comment or a lone byte: $unwanted" >&2; fail=1; }
done
exit $fail
