#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up the machine, builds the game and starts it in a window.
# Extra arguments go to the game (see `salon --help`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" release
bin="$root/build/release"

# The demo More Games server runs as long as the game does, and the game is
# told its address: an installed game has no catalogue unless one is given.
server_pid=""
more_games=()
if [ -x "$bin/tools/moregames_server/moregames_server" ]; then
  "$bin/tools/moregames_server/moregames_server" --port 8765 &
  server_pid=$!
  more_games=(--more-games-url "http://127.0.0.1:8765/moregames?app=salon")
  trap 'if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi' EXIT
  # The game asks for the catalogue as it starts: wait (briefly) until the
  # server listens.
  for _ in $(seq 1 40); do
    (exec 3<>/dev/tcp/127.0.0.1/8765) 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
fi
"$bin/salon" "${more_games[@]}" "$@"
