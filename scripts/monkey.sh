#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The long random play: monkey.sh [TOTAL_EVENTS] [RUNS] [BUILD]
# Splits TOTAL_EVENTS (default 1000000) over RUNS seeded runs (default 40),
# taking the platforms in turn, as many at once as the machine has cores, and
# adds up their reports: events, frames, scenes visited, error-guard reports,
# live nodes at home entries, peak resident memory. Fails when any run does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
total=${1:-1000000}
runs=${2:-40}
build=${3:-release}
salon="$root/build/$build/salon"
[ -x "$salon" ] || { echo "monkey.sh: no $salon (run scripts/build.sh $build)" >&2; exit 2; }
jobs=$(nproc 2>/dev/null || echo 2)
out=$(mktemp -d "${TMPDIR:-/tmp}/salon-monkey.XXXXXX")
platforms=(desktop iphone ipad android)
devices=(iphone5 iphone4 ipad iphone5)
per=$(( (total + runs - 1) / runs ))

run_one() {
  local i=$1 p=$(( $1 % 4 ))
  local seed=$(( 1000 + $1 ))
  if "$salon" --headless --platform "${platforms[$p]}" --device "${devices[$p]}" \
      --data-dir "$out/data-$i" --more-games-url "$catalogue" \
      --monkey "$per" --seed "$seed" --monkey-report "$out/report-$i.json" >"$out/run-$i.txt" 2>&1; then
    echo "seed $seed (${platforms[$p]}): ok"
  else
    echo "seed $seed (${platforms[$p]}): FAILED, see $out/run-$i.txt"
  fi
  rm -rf "$out/data-$i"
}

# The demo More Games server, so that the page and its parental gate are played too.
catalogue="http://127.0.0.1:9/moregames?app=salon"
server_pid=""
server="$root/build/$build/tools/moregames_server/moregames_server"
if [ -x "$server" ]; then
  "$server" --port 0 >"$out/server.txt" 2>&1 &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 1 100); do
    address=$(sed -n 's/.*listening on \(http[^ ]*\).*/\1/p' "$out/server.txt" 2>/dev/null)
    [ -n "$address" ] && { catalogue="$address?app=salon"; break; }
    sleep 0.05
  done
fi

# The runs alone are waited for: the server runs until the end.
pids=()
running() {
  local n=0 p
  for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && n=$((n + 1)); done
  echo "$n"
}
start=$(date +%s)
for ((i = 0; i < runs; i++)); do
  while [ "$(running)" -ge "$jobs" ]; do sleep 0.2; done
  run_one "$i" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
[ -n "$server_pid" ] && { kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; }
elapsed=$(( $(date +%s) - start ))

status=0
python3 - "$out" "$runs" "$elapsed" <<'PY' || status=$?
import json, os, sys
out, runs, elapsed = sys.argv[1], int(sys.argv[2]), sys.argv[3]
events = frames = guard = 0
scenes, kinds, failed, peak, homes, drift = {}, {}, [], 0, 0, []
for i in range(runs):
    path = os.path.join(out, f"report-{i}.json")
    if not os.path.exists(path):
        failed.append(i); continue
    r = json.load(open(path))
    events += r["events"]; frames += r["frames"]; guard += r["guardReports"]
    for k, v in r["scenes"].items(): scenes[k] = scenes.get(k, 0) + v
    for k, v in r["kinds"].items(): kinds[k] = kinds.get(k, 0) + v
    peak = max(peak, r["peakResidentKiB"])
    live = r["homeLiveNodes"]; homes += len(live)
    if any(n != live[0] for n in live) or r["ended"]: drift.append((r["seed"], live[:3], r["ended"]))
print(f"monkey.sh: {runs} runs, {events} events, {frames} frames ({frames/60/3600:.1f} h of game time) in {elapsed} s")
print("monkey.sh: events by kind: " + ", ".join(f"{k} {v}" for k, v in sorted(kinds.items())))
print(f"monkey.sh: scenes visited: {len(scenes)}")
for k, v in sorted(scenes.items()): print(f"monkey.sh:   {k}: {v}")
print(f"monkey.sh: error-guard reports: {guard}")
print(f"monkey.sh: home entries: {homes}, runs whose live-node count moved: {len(drift)} {drift[:5]}")
print(f"monkey.sh: peak resident memory of one run: {peak} KiB")
print(f"monkey.sh: runs without a report: {failed}")
sys.exit(1 if guard or drift or failed else 0)
PY
[ $status -eq 0 ] && rm -rf "$out"
exit $status
