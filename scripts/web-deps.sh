#!/usr/bin/env bash
# Builds the web build's libraries for Emscripten from their Debian sources into a prefix:
# zlib, libpng, FreeType, HarfBuzz, SDL2, SDL2_ttf, SDL2_image, libyaml and libical, all static,
# built for size and as bitcode for the app's link-time optimisation, each without the parts that
# a page drawing TrueType text and PNG images and writing a calendar file has no use for.
# Usage: web-deps.sh SOURCES_DIR PREFIX (SOURCES_DIR as `setup-web.sh --sources` unpacks it).
set -euo pipefail
src=$1
prefix=$2
jobs=$(nproc)
work=$(mktemp -d)
trap '[ $? -eq 0 ] && rm -rf "$work"' EXIT

flags="-Oz -flto"
export CFLAGS="$flags" CXXFLAGS="$flags"

dir_of() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

# Replaces the text FROM, which FILE holds on COUNT lines, by TO; a source where it is not so is
# not edited blind.
replace() {
  local file=$1 from=$2 to=$3 count=$4
  [ "$(grep -c -F -- "$from" "$file")" -eq "$count" ] ||
    { echo "web-deps.sh: '$from' is not where it is expected in $file" >&2; exit 1; }
  FROM=$from TO=$to python3 - "$file" <<'PY'
import os, sys
text = open(sys.argv[1]).read()
open(sys.argv[1], "w").write(text.replace(os.environ["FROM"], os.environ["TO"]))
PY
}

# One CMake project: configured for Emscripten, built out of its tree, installed into the prefix.
# The libraries are found in the prefix; SDL2_DIR below passes over the stub SDL2 package that
# the sysroot carries. A release build's own flags would put -O3 after the -Oz of CFLAGS, which
# then counts for nothing: they keep NDEBUG alone.
cmake_build() {
  local name=$1
  shift
  emcmake cmake -S "$(dir_of "$name")" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; exit 1; }
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1
  echo "built $name"
}

# zlib's CMake build wants a file that its Debian source drops; its configure script works.
(
  cp -a "$(dir_of zlib)" "$work/zlib"
  cd "$work/zlib"
  emconfigure ./configure --static --prefix="$prefix" >"$work/zlib.log" 2>&1
  emmake make -j "$jobs" libz.a >>"$work/zlib.log" 2>&1
  emmake make install >>"$work/zlib.log" 2>&1
) || { tail -30 "$work/zlib.log"; exit 1; }
echo "built zlib"

cmake_build libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix"
# FreeType with the modules that TrueType text needs (its loader, the autohinter that unhinted
# faces are drawn with, and the anti-aliased renderer that blended text asks for), not the other
# formats'. The CMake build reads the module list from this header.
cat >"$(dir_of freetype)/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
# And without what unhinted TrueType faces drawn by the autohinter never reach: the bytecode
# interpreter (FreeType hands a face without instructions to the autohinter either way),
# variation fonts, embedded bitmaps and colour layers, SVG glyphs, glyph names, Mac resource
# forks and BDF properties, the autohinter's CJK and Indic scripts, and zlib, which compressed
# fonts (WOFF, gzip) alone need.
ft_off=(TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_SUBPIXEL_HINTING
  TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS
  FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_POSTSCRIPT_NAMES FT_CONFIG_OPTION_POSTSCRIPT_NAMES
  FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK TT_CONFIG_OPTION_BDF
  AF_CONFIG_OPTION_INDIC AF_CONFIG_OPTION_CJK FT_CONFIG_OPTION_USE_ZLIB)
ftoption=$(dir_of freetype)/include/freetype/config/ftoption.h
for option in "${ft_off[@]}"; do
  grep -q "^#define $option\b" "$ftoption" ||
    { echo "FreeType's $option is not where web-deps.sh expects it: $ftoption" >&2; exit 1; }
  sed -i "s|^#define $option\b.*|/* #undef $option */|" "$ftoption"
done
cmake_build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
# HarfBuzz without what static TrueType faces shaped on one thread never reach: CFF and AAT
# tables, colour and bitmap glyphs, variations, math, vertical text, its own drawing, file and
# locale access, its debugging output and the calls that nothing here makes. The cut-down fonts
# carry the guide's Latin letters and punctuation alone, which HarfBuzz shapes with its default
# shaper: the shapers and fallbacks of other scripts are left out too, the default answering for
# every script. Nor the legacy kern table and old cmap formats, which those fonts do not have, the
# blocklist of broken fonts, fractions, tables beyond 64K, the fallback shaper, and HarfBuzz's own
# font functions, FreeType's answering for the font through SDL_ttf; and the Unicode properties of
# code points not yet assigned, which the guide's text has none of, so that its Unicode tables
# take their smallest form. What shapes the text stays as it was.
hb_off=(CFF AAT COLOR BITMAP VAR MATH META DRAW NAME STYLE OPEN MMAP SETLOCALE ATEXIT ERRNO MT
  BUFFER_SERIALIZE BUFFER_MESSAGE BUFFER_VERIFY LAYOUT_COLLECT_GLYPHS FACE_COLLECT_UNICODES
  OT_FONT_GLYPH_NAMES OT_SHAPER_ARABIC_FALLBACK OT_SHAPER_HEBREW_FALLBACK OT_SHAPER_THAI_FALLBACK
  OT_SHAPER_VOWEL_CONSTRAINTS OT_SHAPER_MYANMAR_ZAWGYI VERTICAL LAYOUT_UNUSED LAYOUT_RARELY_USED
  LAYOUT_FEATURE_PARAMS LANGUAGE_LONG LANGUAGE_PRIVATE_SUBTAG GETENV OT_KERN CMAP_LEGACY_SUBTABLES
  OT_LAYOUT_BLOCKLIST OT_SHAPE_FRACTIONS BORING_EXPANSION BEYOND_64K FALLBACK_SHAPE OT_FONT
  UCD_UNASSIGNED)
shaper=$(dir_of harfbuzz)/src/hb-ot-shaper.hh
grep -q '^hb_ot_shaper_categorize (const hb_ot_shape_planner_t \*planner)$' "$shaper" ||
  { echo "HarfBuzz's shaper choice is not where web-deps.sh expects it: $shaper" >&2; exit 1; }
sed -i '/^hb_ot_shaper_categorize (const hb_ot_shape_planner_t \*planner)$/{n;a\
  return &_hb_ot_shaper_default;
}' "$shaper"
cmake_build harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
  -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DFREETYPE_DIR="$prefix" \
  -DCMAKE_CXX_FLAGS="$flags $(printf -- '-DHB_NO_%s ' "${hb_off[@]}") -DHB_DISABLE_DEPRECATED" \
  -DCMAKE_C_FLAGS="$flags $(printf -- '-DHB_NO_%s ' "${hb_off[@]}") -DHB_DISABLE_DEPRECATED"
# SDL with video and events only, and its Emscripten video driver alone: a page has no use for its
# sound, joysticks and the like, nor for its offscreen and dummy drivers. Lean too, without YUV and
# RLE surfaces and the fast blitters that the app's drawing never calls on (textures go to WebGL
# as they are); the software renderer stays, for a browser whose WebGL is missing or drawn by the
# CPU, and blits there by SDL's general code. It draws onto the canvas's BGR888 surface, which
# SDL's general blending serves: the fast paths for the 15-, 16- and 32-bit formats of other
# screens go, the general code blending those too. The WebGL renderer calls the GL functions it
# uses by name, as on phones, rather than looking each up in Emscripten's table of every GL
# function, which kept them all in the download.
sdl=$(dir_of libsdl2)/src
for blend in blendfillrect blendpoint; do
  replace "$sdl/render/software/SDL_$blend.c" 'switch (dst->format->BitsPerPixel) {' \
    'switch (0) {' 2
done
for mask in 'if (fmt->Rmask == 0x7C00) {' '} else if (fmt->Rmask == 0xF800) {' \
  'if (fmt->Rmask == 0x00FF0000) {'; do
  replace "$sdl/render/software/SDL_blendline.c" "$mask" "${mask%%(fmt*}(0) {" 1
done
replace "$sdl/render/opengles2/SDL_render_gles2.c" '#elif SDL_VIDEO_DRIVER_PANDORA' \
  '#elif SDL_VIDEO_DRIVER_PANDORA || SDL_VIDEO_DRIVER_EMSCRIPTEN' 1
replace "$sdl/video/emscripten/SDL_emscriptenopengles.c" \
  '= (void *(EGLAPIENTRY *)(const char *)) eglGetProcAddress;' '= NULL;' 1
# Nor the fullscreen and the pointer lock of its Emscripten driver, which the guide never asks for.
page=$sdl/video/emscripten
replace "$page/SDL_emscriptenvideo.c" \
  'device->SetWindowFullscreen = Emscripten_SetWindowFullscreen;' '' 1
replace "$page/SDL_emscriptenmouse.c" \
  'mouse->SetRelativeMouseMode = Emscripten_SetRelativeMouseMode;' '' 1
replace "$page/SDL_emscriptenevents.c" \
  'emscripten_request_pointerlock(window_data->canvas_id, 0);' \
  '/* never in relative mode, so with no pointer lock to take back */' 1
doc=EMSCRIPTEN_EVENT_TARGET_DOCUMENT
for call in "pointerlockchange_callback($doc, data, 0, Emscripten_HandlePointerLockChange);" \
  "fullscreenchange_callback($doc, data, 0, Emscripten_HandleFullscreenChange);" \
  "pointerlockchange_callback($doc, NULL, 0, NULL);" \
  "fullscreenchange_callback($doc, NULL, 0, NULL);"; do
  replace "$page/SDL_emscriptenevents.c" "emscripten_set_$call" '' 1
done
CFLAGS="$flags -DSDL_LEAN_AND_MEAN=1 -DSDL_VIDEO_RENDER_SW=1" cmake_build libsdl2 -DSDL_SHARED=OFF \
  -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
  -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_LOADSO=OFF \
  -DSDL_OFFSCREEN=OFF -DSDL_DUMMYVIDEO=OFF
cmake_build libsdl2-ttf -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
cmake_build libsdl2-image -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_QOI=OFF
cmake_build libyaml -DBUILD_TESTING=OFF -DINSTALL_CMAKE_DIR=lib/cmake/yaml
# libical for the calendar file, which the app writes and does not read back: without ICU (its
# other calendars' recurrences), Berkeley DB, glib, introspection, Vala, the documentation and the
# tests. Its C++ bindings stay on, as its build checks C++ flags either way; the app links libical
# alone.
cmake_build libical3 -DSTATIC_ONLY=ON -DICAL_GLIB=OFF -DGOBJECT_INTROSPECTION=OFF \
  -DICAL_GLIB_VAPI=OFF -DICAL_BUILD_DOCS=OFF -DLIBICAL_BUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_ICU=ON -DCMAKE_DISABLE_FIND_PACKAGE_BerkeleyDB=ON
