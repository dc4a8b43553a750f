#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the game needs, by purpose, and for building
# the Python environment (.venv) in which the generator runs the neural voices:
#   setup.sh [--run] [--build] [--test]      (all three when none is given)
#   --run    what the installed game needs to play (libraries, font, opener)
#   --build  what building the game and generating its assets needs
#   --test   what the tests, the benchmarks, the fuzzers and the package checks need
# Safe to run again: what is present is skipped.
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
  "build:espeak-ng rubberband-cli fluidsynth libfluidsynth-dev fluid-soundfont-gm"
  "build:python3 python3-venv gettext"
  "test:clang clang-format clang-tidy libclang-rt-14-dev"
  "test:libgtest-dev libgmock-dev libbenchmark-dev"
  "test:xvfb xauth xdotool x11-utils"
  "test:desktop-file-utils appstream appstream-util lintian file"
)

# The neural voices' runtime from PyPI (Debian has no onnxruntime): the
# versions pinned, so two machines speak the lines alike.
PYTHON_PACKAGES=(onnxruntime==1.32.0 huggingface_hub==2.9.0 numpy==2.4.6)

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

python_environment() {
  local root venv
  root=$(cd "$(dirname "$0")/.." && pwd)
  venv="$root/.venv"
  if [ -x "$venv/bin/python3" ] && "$venv/bin/python3" -c 'import onnxruntime, huggingface_hub, numpy' 2>/dev/null; then
    echo "setup: Python environment present"
    return
  fi
  echo "setup: making the Python environment in $venv"
  python3 -m venv "$venv"
  # A machine without PyPI still builds: the generator then speaks with
  # festival and flite and says so.
  "$venv/bin/python3" -m pip install -q "${PYTHON_PACKAGES[@]}" ||
    echo "setup: the neural voices' Python packages cannot be installed; the build will use festival and flite"
}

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
else
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
case " ${wanted[*]} " in *" build "*) python_environment ;; esac
