#!/usr/bin/env bash
# Builds the release tree and runs every benchmark.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" release
for b in "$root"/build/release/bench/bench_*; do
  [ -x "$b" ] && "$b"
done
