#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's own CPU time under a virtual X server, over 30 s: on the idle
# home screen, and while a finger (xdotool) paints in the makeup station.
# Prints the share of one core that the game's process used (all its threads,
# from its utime + stime), for each build tree given, side by side.
#
#   bench/window_cpu.sh [BUILD_DIR ...]      (default: build/release)
#
# Each run gets its own X server (xvfb-run, 1920 x 1080) and data folder.
# Needs xvfb-run and xdotool (Debian: xvfb, xdotool).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${WINDOW_CPU_SECONDS:-30}

# --- inside the X server: one run of one build, printing "idle PCT" or "paint PCT"
if [ "${1:-}" = "--inside" ]; then
  build=$2
  what=$3
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
  ticks=$(getconf CLK_TCK)
  cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
  "$build/salon" --device iphone5 --assets "$build/assets" --data-dir "$data" --seconds 600 \
    >"$data/out.log" 2>&1 &
  game=$!
  wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --name "Beauty Salon" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  if [ -z "$wid" ]; then
    echo "$what no-window"
    kill "$game" 2>/dev/null || true
    exit 1
  fi
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  # Design units (640 x 1136, y up) -> window pixels through the letterbox.
  scale=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = w / 640; if (h / 1136 < s) s = h / 1136; print s }')
  at() {
    awk -v x="$1" -v y="$2" -v s="$scale" -v w="$WIDTH" -v h="$HEIGHT" \
      'BEGIN { printf "%d %d", (w - 640 * s) / 2 + x * s, (h - 1136 * s) / 2 + (1136 - y) * s }'
  }
  tap() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$wid" $(at "$1" "$2") mousedown 1 sleep 0.05 mouseup 1
  }
  if [ "$what" = "paint" ]; then
    sleep 4
    tap 316 200  # the first girl: her name
    sleep 0.6
    tap 316 200  # chosen: the map
    sleep 1.5
    tap 113.5 659.5  # the makeup sign
    sleep 7
    # The tool bench to page 2: the eyebrow pencil and a colour.
    # shellcheck disable=SC2046
    xdotool mousemove --window "$wid" $(at 600 160) mousedown 1 \
      mousemove --window "$wid" $(at 350 160) sleep 0.05 \
      mousemove --window "$wid" $(at 100 160) sleep 0.05 mouseup 1
    sleep 0.8
    tap 355.7 31
    sleep 0.8
    tap 570 509
    sleep 0.5
    # The pencil: the finger on it, lifted up across the bench.
    # shellcheck disable=SC2046
    xdotool mousemove --window "$wid" $(at 373.3 75) mousedown 1 sleep 0.05 \
      mousemove --window "$wid" $(at 373.3 110) sleep 0.05 \
      mousemove --window "$wid" $(at 373.3 150) sleep 0.4
    # Strokes to and fro over the face for the measured time, 50 moves a second.
    strokes=()
    n=$((seconds * 50))
    for ((i = 0; i < n; ++i)); do
      x=$(((i % 40) < 20 ? 170 + (i % 20) * 13 : 430 - (i % 20) * 13))
      y=$((600 + (i / 40 % 10) * 22))
      # shellcheck disable=SC2207
      strokes+=(mousemove --window "$wid" $(at "$x" "$y") sleep 0.02)
    done
    before=$(cpu "$game")
    start=$(date +%s.%N)
    xdotool "${strokes[@]}" mouseup 1
    end=$(date +%s.%N)
    after=$(cpu "$game")
  else
    sleep 6  # the home's opening is over
    before=$(cpu "$game")
    start=$(date +%s.%N)
    sleep "$seconds"
    end=$(date +%s.%N)
    after=$(cpu "$game")
  fi
  if [ -n "${WINDOW_CPU_SHOT:-}" ]; then
    xwd -root -silent | /usr/bin/convert xwd:- "${WINDOW_CPU_SHOT}-$what.png" 2>/dev/null || true
  fi
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  awk -v a="$after" -v b="$before" -v t="$ticks" -v s="$start" -v e="$end" -v what="$what" \
    'BEGIN { printf "%s %.1f\n", what, 100 * (a - b) / t / (e - s) }'
  exit 0
fi

builds=("$@")
[ ${#builds[@]} -eq 0 ] && builds=("$root/build/release")
printf '%-48s %12s %12s\n' "build ($seconds s each, % of one core)" "idle home" "painting"
for build in "${builds[@]}"; do
  build=$(cd "$build" && pwd)
  row=()
  for what in idle paint; do
    line=$(xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" --inside "$build" "$what" || true)
    row+=("$(echo "$line" | awk '{print $2}')")
  done
  printf '%-48s %11s%% %11s%%\n' "$build" "${row[0]}" "${row[1]}"
done
