#!/usr/bin/env bash
# Renders the bundled guide's main screens with `guide shot` into docs/screenshots/, one PNG a
# screen. Run it after a change to the guide's looks and look at what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
guide=${GUIDE:-build/guide}
[ -x "$guide" ] || { echo "build guide first (cmake --preset default && cmake --build --preset default)" >&2; exit 2; }
out=docs/screenshots
mkdir -p "$out"

# name, then the script lines that reach the screen
screens=(
  "start|"
  "pregnancy-guide|click main_guide_button"
  "week-index|click main_guide_button;click week_by_week_button"
  "week-12|click main_guide_button;click week_by_week_button;click week_button_11"
  "antenatal-care|click main_guide_button;click antenatal_care_button"
  "labour-and-birth|click main_guide_button;click childbirth_button"
  "diet-guide|click main_diet_button"
  "foods-to-avoid|click main_diet_button;click diet_foods_to_avoid_button"
  "about|click main_about_button"
  "search|click main_guide_button;click home_search_button"
  "quit-prompt|back"
)
script=$(mktemp)
# A start screen without the reader's details: an empty folder of its own.
data=$(mktemp -d)
trap 'rm -f "$script"; rm -rf "$data"' EXIT
for entry in "${screens[@]}"; do
  name=${entry%%|*}
  tr ';' '\n' <<<"${entry#*|}" >"$script"
  "$guide" shot content/guide.yaml "$script" --out "$out/$name.png" --scale 2 --data-dir "$data" >/dev/null
  echo "$out/$name.png"
done
