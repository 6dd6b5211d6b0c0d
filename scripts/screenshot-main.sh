#!/bin/sh
# Starts the built program on a virtual X screen, waits for its main window and saves a picture of
# the screen to docs/main-window.png. Run from anywhere; BUILD names the build folder (default build).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
program=$build/app/ovalith
output=$root/docs/main-window.png
display=${SCREENSHOT_DISPLAY:-:97}

[ -x "$program" ] || { echo "no program at $program; build it first" >&2; exit 1; }
mkdir -p "$root/docs"

workdir=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT INT TERM

Xvfb "$display" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
tries=0
until xdpyinfo >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -le 50 ] || { echo "Xvfb did not start" >&2; cat "$workdir/xvfb.log" >&2; exit 1; }
    sleep 0.1
done

# A fresh folder: no automatic settings file, so the window shows the defaults.
(cd "$workdir" && exec env QT_QPA_PLATFORM=xcb "$program") >"$workdir/program.log" 2>&1 &
program_pid=$!

tries=0
until xdotool search --onlyvisible --pid "$program_pid" --name 'Ovalith' >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$program_pid" 2>/dev/null; then
        echo "the main window did not appear" >&2
        cat "$workdir/program.log" >&2
        exit 1
    fi
    sleep 0.1
done
# Let the window paint itself once it is mapped.
sleep 1

import -window root "$output"
echo "saved $output"
