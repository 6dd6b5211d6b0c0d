#!/bin/bash
# Holding the Down arrow: starts a program under X (the display in DISPLAY, or an Xvfb of its own)
# with OVALITH_BENCH_TRACE=1, lets its window settle, sends it PRESSES Down keys DELAY ms apart
# with xdotool and reads the program's trace to see how far behind the presses its window ends:
#
#   scripts/bench-holddown.sh [--presses N] [--delay MS] [--label TEXT] [--prepare COMMAND]
#                             -- PROGRAM [ARGS...]
#
# COMMAND runs in a shell once the window has the focus and before the presses, with the window's
# id in BENCH_WINDOW (to click something first, with xdotool).
#
# prints "holddown <label> presses=N received=N rows=N lag_ms=... press_to_frame_p50_ms=...
# press_to_frame_max_ms=... queue_max_ms=... frames=N", where lag_ms is the time from the last
# press until the first frame showing the row it selected, press_to_frame the same for every
# press (the first frame showing its row or a later one) and queue_max_ms the longest a press
# waited before the program took it. The program must print the trace lines of
# platform/trace/frametrace.h.
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"

presses=100
delay=12
label=
prepare=
while [ $# -gt 0 ]; do
    case $1 in
    --presses) presses=$2; shift 2 ;;
    --delay) delay=$2; shift 2 ;;
    --label) label=$2; shift 2 ;;
    --prepare) prepare=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: bench-holddown.sh [--presses N] [--delay MS] [--label TEXT] [--prepare COMMAND] -- PROGRAM [ARGS...]" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { echo "bench-holddown.sh: no program given" >&2; exit 2; }
[ -n "$label" ] || label="program=$(basename "$1")"

bench_ensure_display
xwatch=$(bench_xwatch)
trace=$(mktemp)
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -f "$trace"
    [ -z "${BENCH_XVFB_PID:-}" ] || kill "$BENCH_XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT

watched=$(OVALITH_BENCH_TRACE=1 "$xwatch" --keep --output "$trace" -- "$@" 2>/dev/null)
window=$(bench_field window <<<"$watched")
pid=$(bench_field pid <<<"$watched")
xdotool windowfocus --sync "$window"
[ -z "$prepare" ] || BENCH_WINDOW=$window bash -c "$prepare"
sleep 0.5
start_line=$(($(wc -l <"$trace") + 1))

keys=()
for _ in $(seq "$presses"); do keys+=(Down); done
xdotool key --delay "$delay" "${keys[@]}"
sleep 2
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=

tail -n +"$start_line" "$trace" | awk -v label="$label" -v presses="$presses" '
    function field(name,    i) { for (i = 3; i <= NF; i++) if (index($i, name "=") == 1) return substr($i, length(name) + 2); return "" }
    # The X server stamps events in milliseconds of the monotonic clock, cut to 32 bits.
    function clock(t) { return t - 4294967296 * int(t / 4294967296) }
    $2 == "key" {
        keys++
        pressed[keys] = field("x") + 0
        target[keys] = field("row") + 1
        waited = clock(field("t") + 0) - pressed[keys]
        if (waited > queue) queue = waited
    }
    $2 == "frame" { frames++; frameAt[frames] = clock(field("t") + 0); frameRow[frames] = field("row") + 0 }
    END {
        if (keys == 0 || frames == 0) { printf "holddown %s presses=%d received=%d frames=%d lag_ms=nan\n", label, presses, keys, frames; exit }
        finalRow = frameRow[frames]
        f = 1
        count = 0
        for (k = 1; k <= keys; k++) {
            while (f <= frames && (frameRow[f] < target[k] || frameAt[f] < pressed[k])) f++
            if (f > frames) continue
            latency[++count] = frameAt[f] - pressed[k]
        }
        for (f = 1; f <= frames && frameRow[f] != finalRow; f++) ;
        lag = frameAt[f] - pressed[keys]
        n = asorted(latency, count)
        printf "holddown %s presses=%d received=%d rows=%d lag_ms=%.1f press_to_frame_p50_ms=%.1f press_to_frame_max_ms=%.1f queue_max_ms=%.1f frames=%d\n",
            label, presses, keys, finalRow - (target[1] - 1), lag, sorted[int((count + 1) / 2)], sorted[count], queue, frames
    }
    function asorted(values, n,    i, j, v) {
        for (i = 1; i <= n; i++) {
            v = values[i]
            for (j = i - 1; j >= 1 && sorted[j] > v; j--) sorted[j + 1] = sorted[j]
            sorted[j + 1] = v
        }
        return n
    }'
