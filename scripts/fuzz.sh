#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang's libFuzzer in build/fuzz and runs each
# from its seed corpus:
#   fuzz.sh short            about 30 s per target (CI)
#   fuzz.sh long [SECONDS]   SECONDS per target (default 600)
#   fuzz.sh build            only builds them
# Runs go two at a time (one per core of a small CI machine). New inputs a
# run finds stay in build/fuzz/corpus/<target>/ (the committed seeds in
# fuzz/corpus/ are only read); a crash leaves its input in build/fuzz/findings/.
# FUZZ_TREE names another build tree, FUZZ_PARALLEL how many run at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-short}
case "$mode" in
  short) seconds=30 ;;
  long) seconds=${2:-600} ;;
  build) seconds=0 ;;
  *) echo "usage: fuzz.sh short | long [SECONDS] | build" >&2; exit 2 ;;
esac
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
tree=${FUZZ_TREE:-$root/build/fuzz}
jobs=$(nproc 2>/dev/null || echo 2)
parallel=${FUZZ_PARALLEL:-2}
# Warnings are errors under CI, for clang as for gcc.
werror=OFF
[ -n "${CI:-}" ] && werror=ON

CC=clang CXX=clang++ cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DSALON_FUZZ=ON -DSALON_BENCH=OFF -DSALON_WERROR=$werror >/dev/null
cmake --build "$tree" -j "$jobs" --target fuzz
[ "$mode" = build ] && exit 0

targets=()
for seeds in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$root/fuzz/ubsan.supp
mkdir -p "$tree/findings" "$tree/logs"

run_one() {
  local name=$1
  local work="$tree/corpus/$name"
  mkdir -p "$work"
  # -rss_limit_mb and -timeout catch inputs that claim gigabytes or spin.
  "$tree/fuzz/fuzz_$name" "$work" "$root/fuzz/corpus/$name" \
    -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$tree/findings/$name-" -print_final_stats=1 \
    >"$tree/logs/$name.log" 2>&1
}

failed=()
pids=()
names=()
wait_for() {
  local i=$1
  if wait "${pids[$i]}"; then
    echo "fuzz: ${names[$i]}: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$tree/logs/${names[$i]}.log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "fuzz: ${names[$i]}: FINDING (log: build/fuzz/logs/${names[$i]}.log)" >&2
    tail -40 "$tree/logs/${names[$i]}.log" >&2
    failed+=("${names[$i]}")
  fi
}
next=0
for name in "${targets[@]}"; do
  run_one "$name" &
  pids+=($!)
  names+=("$name")
  if [ $((${#pids[@]} - next)) -ge "$parallel" ]; then
    wait_for "$next"
    next=$((next + 1))
  fi
done
while [ "$next" -lt "${#pids[@]}" ]; do
  wait_for "$next"
  next=$((next + 1))
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets ran ${seconds} s without a finding"
