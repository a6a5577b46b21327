#!/usr/bin/env bash
# Installs the Debian packages that the web build and its browser test need, when any is missing.
# With `--sources DIR` it also unpacks the libraries' Debian source packages into DIR, through an
# apt configuration of its own so that the system's stays as it is.
set -euo pipefail

packages=(emscripten chromium dpkg-dev imagemagick fonts-roboto-unhinted nodejs npm python3 gzip
  brotli binaryen python3-fonttools)
# The libraries the web build compiles, at versions from the release's main suite (its security
# suite does not carry the sources of every one).
web_sources=(
  zlib=1:1.2.13.dfsg-1
  libpng1.6=1.6.39-2+deb12u5
  freetype=2.12.1+dfsg-5+deb12u4
  harfbuzz=6.0.0+dfsg-3
  libsdl2=2.26.5+dfsg-1
  libsdl2-ttf=2.20.1+dfsg-2
  libsdl2-image=2.6.3+dfsg-1
  libyaml=0.2.5-1
  libical3=3.0.16-1
)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

install_packages() {
  local missing=() p
  for p in "${packages[@]}"; do
    # A node from elsewhere already on PATH serves as well as Debian's.
    if [ "$p" = nodejs ] || [ "$p" = npm ]; then
      command -v "${p/nodejs/node}" >/dev/null && continue
    fi
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
  fi
}

# Unpacks each source package of web_sources into DIR/NAME-VERSION, Debian's patches applied.
fetch_sources() {
  local dest=$1 apt_dir
  apt_dir=$(mktemp -d)
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$dest"
  local suites
  suites=$(. /etc/os-release && echo "$VERSION_CODENAME")
  cat >"$apt_dir/sources.list" <<EOF
deb-src http://deb.debian.org/debian $suites main
deb-src http://deb.debian.org/debian $suites-updates main
EOF
  local options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o Dir::Etc::SourceParts=/nonexistent -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache" -qq)
  # apt downloads as its own unprivileged user, which cannot write a root-owned temporary folder.
  [ "$(id -u)" -eq 0 ] && options+=(-o APT::Sandbox::User=root)
  apt-get "${options[@]}" update
  (cd "$dest" && apt-get "${options[@]}" source --download-only "${web_sources[@]}")
  local dsc
  for dsc in "$dest"/*.dsc; do
    (cd "$dest" && dpkg-source --no-check -x "$dsc" >/dev/null)
  done
  rm -rf "$apt_dir"
}

install_packages
if [ "${1:-}" = --sources ]; then
  fetch_sources "$2"
fi
