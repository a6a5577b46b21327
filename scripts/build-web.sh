#!/usr/bin/env bash
# Builds the guide for a browser into build-web/: the page, the app's .js, .wasm and packed data
# (the bundled guide compiled, and Roboto), the manifest, the icons, posters of the first screen
# and the offline service worker, the text files each beside its gzip and brotli copies; nothing
# else, since the folder is what a host serves. The build's own tree is build-web-cmake/; the
# scene is compiled and the posters drawn by the desktop program (GUIDE, default build/guide,
# brought up to date). The
# libraries are built once from their Debian sources into a cache outside the tree, kept while
# their versions and the recipe stay the same.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup-web.sh
# Emscripten's tools run on node and look for their modules where Debian puts them.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)

emscripten=$(emcc --version | head -1 | awk '{ print $NF == "()" ? $(NF-1) : $NF }')
# The libraries' versions (the source list in setup-web.sh) and how they are built.
recipe=$( (grep -E '^  [a-z0-9.+-]+=[0-9]' scripts/setup-web.sh; cat scripts/web-deps.sh) |
  sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/guide-web/emscripten-$emscripten-$recipe
prefix=$cache/prefix
if [ ! -f "$prefix/.complete" ]; then
  echo "building the libraries into $prefix"
  rm -rf "$cache"
  mkdir -p "$cache"
  bash scripts/setup-web.sh --sources "$cache/sources"
  bash scripts/web-deps.sh "$cache/sources" "$prefix"
  rm -rf "$cache/sources"
  touch "$prefix/.complete"
fi

scene_dir=$root/content
[ -f "$scene_dir/guide.yaml" ] || scene_dir=$root/examples
fonts=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF
tree=$root/build-web-cmake
mkdir -p "$tree"

# Roboto cut down to the glyphs of the characters the app can show: those of the scene and of
# the program's own texts, with the layout features that shaping applies by default, which are
# all that the drawing asks for, so that it stays the same; and every name, which fontconfig
# tells the faces apart by. Debian's python3 has fonttools; another python3 first on PATH may not.
subset_fonts=$tree/fonts
subset_text=$tree/font-characters.txt
# The sources' texts count with their escapes (\u00b7) read as the characters they stand for.
# A reader types into the search field too: printable ASCII and the quotes and dashes a phone's
# keyboard gives are always kept (an accent the guide never uses would take the link's bytes).
/usr/bin/python3 - "$scene_dir"/*.yaml scene/*.cpp hub/*.cpp weeks/*.cpp diet/*.cpp ads/*.cpp \
  dating/*.cpp pregnancy/*.cpp search/*.cpp store/*.cpp scenefile/*.cpp console/*.cpp draw/*.cpp \
  window/*.cpp web/main.cpp >"$subset_text.next" <<'PY'
import re, sys
text = "".join(open(name, encoding="utf-8").read() for name in sys.argv[1:])
text += "".join(map(chr, range(0x20, 0x7F)))
text += "\u2018\u2019\u201c\u201d\u2013\u2014\u2026\u2022\u2039\u203a"
escapes = re.findall(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})", text)
text += "".join(chr(int(short or long, 16)) for short, long in escapes)
print("".join(sorted(set(text) - set("\n\r\t"))))
PY
# Kept as it was while it is the same, so that the fonts and the link are not made again.
cmp -s "$subset_text.next" "$subset_text" || mv "$subset_text.next" "$subset_text"
rm -f "$subset_text.next"
mkdir -p "$subset_fonts"
for face in Regular Medium Bold; do
  if [ ! "$subset_fonts/Roboto-$face.ttf" -nt "$subset_text" ] ||
    [ ! "$subset_fonts/Roboto-$face.ttf" -nt "$fonts/Roboto-$face.ttf" ]; then
    /usr/bin/python3 -m fontTools.subset "$fonts/Roboto-$face.ttf" --text-file="$subset_text" \
      --notdef-outline --name-IDs='*' \
      --output-file="$subset_fonts/Roboto-$face.ttf"
  fi
done

# The desktop program (GUIDE, or build/guide brought up to date) compiles the scene and draws the
# posters; it is built from these sources, so that its compiled scene fits the app's.
guide=${GUIDE:-$root/build/guide}
if [ -z "${GUIDE:-}" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$jobs" --target guide
fi
# The app reads the scene compiled, once every check of `guide check` has passed; kept as it was
# while it is the same, so that the link is not made again.
packed=$tree/packed
mkdir -p "$packed"
"$guide" compile "$scene_dir/guide.yaml" --out "$packed/guide.scene.next"
cmp -s "$packed/guide.scene.next" "$packed/guide.scene" ||
  mv "$packed/guide.scene.next" "$packed/guide.scene"
rm -f "$packed/guide.scene.next"

emcmake cmake -S web -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DGUIDE_WEB_DEPS="$prefix" -DGUIDE_WEB_SCENE_DIR="$packed" \
  -DGUIDE_WEB_FONT_DIR="$subset_fonts" >/dev/null
cmake --build "$tree" -j "$jobs"

# The site is put together beside the old one and takes its place whole.
out=$root/build-web
next=$root/build-web.next
rm -rf "$next"
mkdir "$next"
cp "$tree"/guide.js "$tree"/guide.wasm "$tree"/guide.data "$next/"
cp web/index.html web/mirror.js web/page.js web/manifest.webmanifest "$next/"

# The icons, drawn here: a white heart on the guide's blue, with its name below. No time
# chunks, so that an unchanged icon keeps the same bytes and the cache its name.
magick=/usr/bin/convert
for size in 32 192 512; do
  "$magick" -size 512x512 xc:'#1d5f8c' \
    -fill white -draw 'circle 196,180 196,108' -draw 'circle 316,180 316,108' \
    -draw 'polygon 124,180 388,180 256,350' \
    -font "$fonts/Roboto-Medium.ttf" -pointsize 88 -gravity south -annotate +0+50 'Guide' \
    -resize "${size}x${size}" -strip -define png:exclude-chunks=date,time "$next/icon-$size.png"
done

# Posters of the first screen, drawn by the desktop program at common phones' sizes and pixel
# ratios, lossless: the page shows the one for its size until the app's first frame, which draws
# the same. The sizes are the page's CSS size and its device pixels per CSS pixel.
# Only sizes whose pixels come out whole, or the canvas and the poster could round apart.
posters=(360x640-1 360x640-2 360x640-3 412x823-1.75 390x844-3 393x852-3 375x667-2 360x800-3)
: >"$tree/first-screen.script"
# Each in both themes, as the phone's setting picks the app's; a first visit has no details yet.
empty=$(mktemp -d)
for poster in "${posters[@]}"; do
  for theme in light dark; do
    "$guide" shot "$scene_dir/guide.yaml" "$tree/first-screen.script" --size "${poster%-*}" \
      --scale "${poster#*-}" --theme "$theme" --data-dir "$empty" --out "$tree/poster.png" >/dev/null
    "$magick" "$tree/poster.png" -define webp:lossless=true -define webp:method=6 \
      "$next/poster-${poster}x-${theme}.webp"
  done
done
rmdir "$empty"
drawn=$(printf "'%sx', " "${posters[@]}")
sed -i "s|@POSTERS@|${drawn%, }|" "$next/index.html"

# The service worker lists every file of the app; its cache is named after their contents.
files=(index.html mirror.js page.js guide.js guide.wasm guide.data manifest.webmanifest icon-32.png
  icon-192.png icon-512.png)
version=$(cd "$next" && cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"./", '; printf '"./%s", ' "${files[@]}")
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|${list%, }|" web/sw.js >"$next/sw.js"

# Precompressed, as a host sends them to a browser that accepts it; images are compressed already.
for file in "$next"/*; do
  case $file in *.png | *.webp) continue ;; esac
  gzip -9 -n -k "$file"
  brotli -q 11 -k "$file"
done
rm -rf "$out"
mv "$next" "$out"
echo "built $out (scene from ${scene_dir#"$root"/}, cache guide-$version)"
