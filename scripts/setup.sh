#!/usr/bin/env bash
# Installs the Debian packages the game needs, by purpose:
#   setup.sh [--run] [--build] [--test]      (all three when none is given)
#   --run    what the installed game needs to play (libraries, font, opener)
#   --build  what building the game and generating its assets needs
#   --test   what the tests, the benchmarks, the fuzzers and the package checks need
# Safe to run again: packages already present are skipped.
set -euo pipefail

# One list: each package with the purposes it serves.
PACKAGES=(
  "run build:libsdl2-2.0-0 libsdl2-mixer-2.0-0 libcairo2 libpango-1.0-0 libpangocairo-1.0-0"
  "run build:libpixman-1-0 libjpeg62-turbo libpugixml1v5 libcurl4"
  "run build test:fonts-quicksand fonts-dejavu-core xdg-utils"
  "build:build-essential cmake ninja-build pkg-config git"
  "build:libsdl2-dev libsdl2-mixer-dev libcairo2-dev libpixman-1-dev libpango1.0-dev"
  "build:libstb-dev libjpeg62-turbo-dev libpugixml-dev nlohmann-json3-dev"
  "build:libcurl4-openssl-dev libcpp-httplib-dev"
  "build:flite festival festvox-us-slt-hts htsengine lame sox libsox-fmt-mp3 fonts-dejavu-extra"
  "build:python3 gettext"
  "test:clang clang-format clang-tidy libclang-rt-14-dev"
  "test:libgtest-dev libgmock-dev libbenchmark-dev"
  "test:xvfb xauth xdotool x11-utils"
  "test:desktop-file-utils appstream appstream-util lintian file"
)

wanted=()
for arg in "$@"; do
  case "$arg" in
    --run) wanted+=(run) ;;
    --build) wanted+=(build) ;;
    --test) wanted+=(test) ;;
    *) echo "usage: setup.sh [--run] [--build] [--test]" >&2; exit 2 ;;
  esac
done
[ ${#wanted[@]} -eq 0 ] && wanted=(run build test)

missing=()
for row in "${PACKAGES[@]}"; do
  purposes=${row%%:*}
  take=no
  for w in "${wanted[@]}"; do
    case " $purposes " in *" $w "*) take=yes ;; esac
  done
  [ $take = yes ] || continue
  for p in ${row#*:}; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present (${wanted[*]})"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
