#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the release tree and runs every benchmark: bench.sh [--quick]
# The whole game's play-throughs run 50 times in one process (a few
# minutes); --quick plays it 10 times (SALON_PLAYTHROUGHS overrides both).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${SALON_PLAYTHROUGHS:-50}
if [ "${1:-}" = "--quick" ]; then runs=${SALON_PLAYTHROUGHS:-10}; fi
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" release
for b in "$root"/build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  case "$(basename "$b")" in
    bench_playthroughs) SALON_PLAYTHROUGHS=$runs "$b" ;;
    *) "$b" ;;
  esac
done
