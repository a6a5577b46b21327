#!/usr/bin/env bash
# Renders the bundled guide's screens with `guide shot` into docs/screenshots/: each kind of
# screen at four sizes (a phone, a small phone at twice the text size, a phone on its side, a
# desktop window), in the light and the dark theme, one folder a size and theme
# (360x640-light/, 320x480-text2-dark/, ...); and the main screens at 360x640, light, at twice the
# pixels, beside them for the README. Run it after a change to the guide's looks and look at what
# changed.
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
  "newborn|click main_guide_button;click newborn_button"
  "diet-guide|click main_diet_button"
  "foods-to-avoid|click main_diet_button;click diet_foods_to_avoid_button"
  "about|click main_about_button"
  "get-help|click main_help_button"
  "search|click main_guide_button;click home_search_button"
  "due-date|click pregnancy_add_button"
  "quit-prompt|back"
  # Headless, every page's help box is seen, which holds the ad at a return from it: the ad
  # manager is asked straight from the topic list.
  "ad|ads ready yes;click main_guide_button;call ads.ShowInstantiate"
)
# folder, then the options of its size
sizes=(
  "360x640|--size 360x640"
  "320x480-text2|--size 320x480 --text-scale 2"
  "640x360|--size 640x360"
  "1280x800|--size 1280x800"
)
# the README's
main_screens=(start week-12 antenatal-care pregnancy-guide week-index labour-and-birth diet-guide
  foods-to-avoid about quit-prompt)

script=$(mktemp)
# A start screen without the reader's details (an empty folder of its own), on a fixed day, so
# that the pictures change only with the guide.
data=$(mktemp -d)
trap 'rm -f "$script"; rm -rf "$data"' EXIT
shot() {  # FILE ENTRY OPTIONS...
  local file=$1 entry=$2
  shift 2
  tr ';' '\n' <<<"${entry#*|}" >"$script"
  "$guide" shot content/guide.yaml "$script" --out "$file" --data-dir "$data" --today 2026-12-25 "$@" >/dev/null
  echo "$file"
}
for entry in "${screens[@]}"; do
  name=${entry%%|*}
  for size in "${sizes[@]}"; do
    for theme in light dark; do
      folder=$out/${size%%|*}-$theme
      mkdir -p "$folder"
      # shellcheck disable=SC2086 # the size's options are words
      shot "$folder/$name.png" "$entry" ${size#*|} --theme "$theme"
    done
  done
  if [[ " ${main_screens[*]} " == *" $name "* ]]; then
    shot "$out/$name.png" "$entry" --scale 2
  fi
done
