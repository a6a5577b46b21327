#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when any is missing.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libyaml-dev libgtest-dev libbenchmark-dev clang
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev libfontconfig-dev fonts-roboto-unhinted
  libx11-dev xvfb xdotool imagemagick x11-utils libical-dev
  libatk1.0-dev libatk-bridge2.0-dev at-spi2-core dbus-daemon dbus-bin python3-pyatspi
  libclang-rt-14-dev clang-format hyperfine time python3 unicode-data)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
fi
