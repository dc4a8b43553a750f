#!/usr/bin/env bash
# Installs every Debian package the build, the asset generator, the tests and
# the game need, and the Python environment (.venv) in which the generator
# runs the neural voices. Safe to run again: what is present is skipped.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang-format
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev libpixman-1-dev libpango1.0-dev
  libstb-dev libjpeg62-turbo-dev libpugixml-dev nlohmann-json3-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  flite festival festvox-us-slt-hts htsengine lame sox libsox-fmt-mp3
  espeak-ng rubberband-cli fluidsynth libfluidsynth-dev fluid-soundfont-gm
  fonts-dejavu-core fonts-dejavu-extra fonts-quicksand
  xvfb xauth xdg-utils xdotool x11-utils
  desktop-file-utils appstream
  python3 python3-venv
)

# The neural voices' runtime from PyPI (Debian has no onnxruntime): the
# versions pinned, so two machines speak the lines alike.
PYTHON_PACKAGES=(onnxruntime==1.32.0 huggingface_hub==2.9.0 numpy==2.4.6)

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
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  python_environment
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
python_environment
