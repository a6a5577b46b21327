#!/usr/bin/env bash
# Builds the guide for a browser into build-web/: the page, the app's .js, .wasm (the search's
# code in a .wasm of its own, the calendar file's writer in another) and packed data (the bundled
# guide compiled, and Roboto cut down to the characters it shows), the manifest, the icons,
# posters of the first screen and the offline service worker, the text files each beside its gzip
# and brotli copies; nothing else, since the folder is what a host serves. The build's own tree is
# build-web-cmake/; the scene is compiled and the posters drawn by the desktop program (GUIDE,
# default build/guide, brought up to date).
# The libraries are built once from their Debian sources into a cache outside the tree, kept while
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
  -DGUIDE_WEB_SCENE_TEXTS_DIR="$scene_dir" -DGUIDE_WEB_FONT_DIR="$fonts" >/dev/null
cmake --build "$tree" -j "$jobs"

# The site is put together beside the old one and takes its place whole.
out=$root/build-web
next=$root/build-web.next
rm -rf "$next"
mkdir "$next"
cp "$tree"/guide.wasm "$tree"/guide.data "$tree"/guide-calendar.wasm "$next/"
node scripts/shorten-js.js "$tree/guide.js" "$next/guide.js"
cp web/manifest.webmanifest "$next/"
# The page and its scripts without their lines of comment, which no browser reads.
for file in index.html mirror.js page.js; do
  sed -E '/^[[:space:]]*\/\//d' "web/$file" >"$next/$file"
done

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
# ratios, lossless (at the encoder's most effort, which `-quality 100` asks for there): the page
# shows the one for its size until the app's first frame, which draws the same. The sizes are the
# page's CSS size and its device pixels per CSS pixel.
# Only sizes whose pixels come out whole, or the canvas and the poster could round apart.
posters=(360x640-1 360x640-2 360x640-3 412x823-1.75 390x844-3 393x852-3 375x667-2 360x800-3)
: >"$tree/first-screen.script"
# Each in both themes, as the phone's setting picks the app's; a first visit has no details yet.
empty=$(mktemp -d)
for poster in "${posters[@]}"; do
  for theme in light dark; do
    "$guide" shot "$scene_dir/guide.yaml" "$tree/first-screen.script" --size "${poster%-*}" \
      --scale "${poster#*-}" --theme "$theme" --data-dir "$empty" --out "$tree/poster.png" >/dev/null
    "$magick" "$tree/poster.png" -define webp:lossless=true -define webp:method=6 -quality 100 \
      "$next/poster-${poster}x-${theme}.webp"
  done
done
rmdir "$empty"
drawn=$(printf "'%sx', " "${posters[@]}")
sed -i "s|@POSTERS@|${drawn%, }|" "$next/index.html"
bash scripts/split-web.sh "$tree" "$next"

# The service worker lists every file of the app; its cache is named after their contents.
files=(index.html mirror.js page.js guide.js guide.wasm guide.deferred.wasm guide-calendar.wasm
  guide.data manifest.webmanifest icon-32.png icon-192.png icon-512.png)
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
