#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds one build tree: build.sh release|asan
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
jobs=$(nproc 2>/dev/null || echo 2)
werror=OFF
[ -n "${CI:-}" ] && werror=ON
case "$kind" in
  release)
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_TESTING=ON -DSALON_BENCH=ON -DSALON_WERROR=$werror >/dev/null
    cmake --build "$root/build/release" -j "$jobs"
    ;;
  asan)
    # The sanitizer tree shares the release tree's generated assets.
    cmake -S "$root" -B "$root/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
      -DSALON_SANITIZE=ON -DBUILD_TESTING=ON -DSALON_BENCH=OFF -DSALON_WERROR=$werror \
      -DSALON_ASSETS_DIR="$root/build/release/assets" >/dev/null
    cmake --build "$root/build/asan" -j "$jobs"
    ;;
  *) echo "usage: build.sh release|asan" >&2; exit 2 ;;
esac
