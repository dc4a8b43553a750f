#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Rewrites the whole game's pins (tests/e2e/pins/) from a fresh play-through
# on every device class, after a meant change of what the game does. Look at
# the diff the failing test printed, and at the photos it kept, before this.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" release
SALON_REPIN=1 "$root/build/release/tests/tests_e2e" --gtest_filter='DeviceClasses/WholeGame.*'
git -C "$root" --no-pager diff --stat -- tests/e2e/pins
