#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it in a window.
# Extra arguments go to the game (see `salon --help`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" release
bin="$root/build/release"

server_pid=""
if [ -x "$bin/tools/moregames_server/moregames_server" ]; then
  "$bin/tools/moregames_server/moregames_server" --assets "$bin/assets" &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
fi
"$bin/salon" "$@"
