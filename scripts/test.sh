#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up the machine, then builds and runs every test twice: a release build
# and a sanitizer build (ASan + UBSan, leaks on).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
jobs=$(nproc 2>/dev/null || echo 2)

bash "$root/scripts/build.sh" release
(cd "$root/build/release" && ctest --output-on-failure --no-tests=error -j "$jobs")

bash "$root/scripts/build.sh" asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp"
(cd "$root/build/asan" && ctest --output-on-failure --no-tests=error -j "$jobs")
echo "all tests passed"
