# shellcheck shell=bash
# Shared by the benchmark scripts; sourced, not run.

# Uses the X display in DISPLAY when one answers there, otherwise starts an Xvfb on a free display
# for the rest of the script and ends it on exit.
bench_ensure_display() {
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
        return
    fi
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    BENCH_XVFB_PID=$!
    trap 'kill "$BENCH_XVFB_PID" 2>/dev/null' EXIT
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        sleep 0.05
    done
    DISPLAY=":$(cat "$number_file")"
    export DISPLAY
    rm -f "$number_file"
    xdpyinfo >/dev/null 2>&1 || { echo "bench: Xvfb did not start" >&2; exit 1; }
}

# The xwatch helper of the build; BENCH_BUILD names the build folder (build-release unless set).
bench_xwatch() {
    local xwatch=${BENCH_XWATCH:-${BENCH_BUILD:-build-release}/bench/xwatch}
    [ -x "$xwatch" ] || { echo "bench: $xwatch is missing; build the benchmarks first" >&2; exit 1; }
    echo "$xwatch"
}

# The median of the numbers on standard input, one a line.
bench_median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The value of key=value in a line of figures.
bench_field() {
    sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p"
}
