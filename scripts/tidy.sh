#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy with the checks of .clang-tidy over every source of the
# game's folders, as many files at once as there are cores (TIDY_JOBS to
# choose). Any finding fails the run. The compile commands come from a
# clang configuration of its own tree (build/tidy), which is only configured,
# never built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$root/build/tidy
jobs=${TIDY_JOBS:-$(nproc 2>/dev/null || echo 2)}
CC=clang CXX=clang++ cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSALON_BENCH=OFF -DSALON_WERROR=ON >/dev/null
run-clang-tidy -p "$tree" -j "$jobs" -quiet \
  "^$root/(engine|services|env|toolkit|promo|content|scenes|app)/" >"$tree/tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$tree/tidy.log" | sort -u >&2 || cat "$tree/tidy.log" >&2
  echo "tidy: findings above (the whole output is in $tree/tidy.log)" >&2
  exit 1
}
echo "tidy: clean"
