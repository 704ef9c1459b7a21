#!/usr/bin/env bash
# How close an exchange comes to the wire: times `tx-camctl dump` against the simulated camera
# paced at 115200 and 9600 bit/s and prints the ratio of wall time to the wire time of the bytes
# exchanged (10 bits a byte, each logged line plus its CR LF). Targets: 1.3 and 1.1.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -x "$build/bin/tx-camctl" ] || cmake --build "$build" --target tx-camctl tx-camsim >/dev/null
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config

for baud in 115200 9600; do
    log=$work/traffic-$baud.log
    "$build/bin/tx-camsim" --model TX-7340C-NRLX --baud "$baud" --log "$log" >"$work/out-$baud" &
    pid=$!
    for _ in $(seq 50); do [ -s "$work/out-$baud" ] && break; sleep 0.1; done
    device=$(head -1 "$work/out-$baud")
    start=$(date +%s%N)
    "$build/bin/tx-camctl" --device "$device" --baud "$baud" dump >/dev/null
    end=$(date +%s%N)
    kill "$pid"; wait "$pid" 2>/dev/null || true
    bytes=$(awk '{ n += length($0) - 3 + 2 } END { print n }' "$log")
    awk -v wall_ns=$((end - start)) -v bytes="$bytes" -v baud="$baud" 'BEGIN {
        wire = bytes * 10 / baud; wall = wall_ns / 1e9;
        printf "baud %6d: %d bytes, wire %.3f s, wall %.3f s, ratio %.2f\n", baud, bytes, wire, wall, wall / wire }'
done
