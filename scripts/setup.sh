#!/usr/bin/env bash
# Installs every Debian package the build, the asset generator, the tests and
# the game need. Safe to run again: packages already present are skipped.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang-format clang-tidy
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev libpixman-1-dev libpango1.0-dev
  libstb-dev libjpeg62-turbo-dev libpugixml-dev nlohmann-json3-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  flite festival festvox-us-slt-hts htsengine lame sox libsox-fmt-mp3
  fonts-dejavu-core fonts-dejavu-extra fonts-quicksand
  xvfb xauth xdg-utils xdotool x11-utils
  desktop-file-utils appstream
  python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
