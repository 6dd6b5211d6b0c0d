#!/bin/bash
# Whole-process start-up: launches a program under X (the display in DISPLAY, or an Xvfb of its own)
# several times and prints the medians of launch-to-mapped and launch-to-settled (the window no
# longer changing):
#
#   scripts/bench-startup.sh [--runs N] [--label TEXT] -- PROGRAM [ARGS...]
#
# prints "startup-x <label> runs=N mapped_ms=<median> settled_ms=<median> settled_min_ms=<min>".
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"

runs=7
label=
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --label) label=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: bench-startup.sh [--runs N] [--label TEXT] -- PROGRAM [ARGS...]" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { echo "bench-startup.sh: no program given" >&2; exit 2; }
[ -n "$label" ] || label="program=$(basename "$1")"

bench_ensure_display
xwatch=$(bench_xwatch)
results=$(mktemp)
trap 'rm -f "$results"; [ -z "${BENCH_XVFB_PID:-}" ] || kill "$BENCH_XVFB_PID" 2>/dev/null' EXIT

# One run that is not counted, so every counted run finds the program and its fonts in the page cache.
"$xwatch" -- "$@" >/dev/null 2>&1 || true
for _ in $(seq "$runs"); do
    "$xwatch" -- "$@" 2>/dev/null >>"$results"
done

mapped=$(bench_field mapped_ms <"$results" | bench_median)
settled=$(bench_field settled_ms <"$results" | bench_median)
settled_min=$(bench_field settled_ms <"$results" | sort -g | head -1)
echo "startup-x $label runs=$(wc -l <"$results") mapped_ms=$mapped settled_ms=$settled settled_min_ms=$settled_min"
