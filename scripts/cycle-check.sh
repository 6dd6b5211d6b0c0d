#!/bin/sh
# Start, change, quit, start again: runs the built program twice on a virtual X screen in a fresh
# folder and checks that the sample typed and the font chosen in the first run come back in the
# second. The first run types into the sample, picks another font with the Down key and quits with
# Ctrl+Q, which must write "ovalith.ini". The second run starts from that file; a character typed and
# deleted again makes its Ctrl+Q write the restored sample, which must equal the first run's.
# BUILD names the build folder (default build); KEEP_SCREENSHOT=path keeps a picture of the second
# start. Exits non-zero on the first failed check.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
program=$build/app/ovalith
display=${CYCLE_DISPLAY:-:96}
typed=" cycle check"

[ -x "$program" ] || { echo "no program at $program; build it first" >&2; exit 1; }

workdir=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 2' HUP INT PIPE TERM

fail() {
    echo "FAIL: $*" >&2
    [ -f "$workdir/program.log" ] && sed 's/^/  program: /' "$workdir/program.log" >&2
    exit 1
}

Xvfb "$display" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
tries=0
until xdpyinfo >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -le 50 ] || fail "Xvfb did not start: $(cat "$workdir/xvfb.log")"
    sleep 0.1
done

# Starts the program in the work folder and sets window to its main window once it is shown.
start_program() {
    (cd "$workdir/run" && exec env QT_QPA_PLATFORM=xcb "$program") >"$workdir/program.log" 2>&1 &
    program_pid=$!
    tries=0
    window=
    until window=$(xdotool search --all --onlyvisible --pid "$program_pid" --name '^Ovalith \(Version' 2>/dev/null | head -n 1) &&
        [ -n "$window" ]; do
        tries=$((tries + 1))
        [ $tries -le 100 ] && kill -0 "$program_pid" 2>/dev/null || fail "the main window did not appear"
        sleep 0.1
    done
    # Let it paint and take input; the menu bar sits above the 481-pixel client area.
    sleep 1
    height=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p')
    menu=$((height - 481))
    echo "started pid $program_pid, window $window, menu bar $menu pixels"
}

# A click in the sample text box (client 3, 7, 596 x 191), then the cursor to the end of its text.
click_sample() {
    xdotool mousemove --window "$window" 300 $((menu + 100)) click 1
    sleep 0.2
    xdotool key ctrl+End
}

# Ctrl+Q, then waits for the program to end by itself.
quit_program() {
    xdotool key ctrl+q
    tries=0
    while kill -0 "$program_pid" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -le 50 ] || fail "the program did not end after Ctrl+Q"
        sleep 0.1
    done
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ $status -eq 0 ] || fail "the program ended with status $status"
}

# Line n of ovalith.ini without its CR.
ini_line() { sed -n "${1}p" "$workdir/run/ovalith.ini" | tr -d '\r'; }

show_ini() {
    echo "$1:"
    od -c "$workdir/run/ovalith.ini" | sed 's/^/  /'
}

mkdir "$workdir/run"

echo "== first run: type, choose a font, Ctrl+Q"
start_program
click_sample
xdotool type --delay 30 "$typed"
# A click on the font list's first visible entry, then three steps down: each choice counts.
xdotool mousemove --window "$window" 90 $((menu + 225)) click 1
sleep 0.2
xdotool key Down Down Down
sleep 0.3
quit_program
[ -f "$workdir/run/ovalith.ini" ] || fail "Ctrl+Q after a change wrote no ovalith.ini"
show_ini "ovalith.ini after the first run"
font=$(ini_line 1)
text=$(ini_line 5)
[ "$text" = "Enter text here / Hier Text eingeben$typed" ] || fail "the saved text is '$text'"
[ -n "$font" ] && [ "$font" != "System" ] || fail "no other font was saved: '$font'"
[ "$(ini_line 2)" = 8 ] && [ "$(ini_line 3)" = clBlack ] && [ "$(ini_line 4)" = clWhite ] ||
    fail "size or colours were not saved as they were"
lines=$(wc -l <"$workdir/run/ovalith.ini")
[ "$lines" -eq 5 ] || fail "ovalith.ini has $lines lines, not 5"
echo "saved font '$font', text '$text'"

echo "== second run: the sample must come back"
cp "$workdir/run/ovalith.ini" "$workdir/first.ini"
start_program
if [ -n "${KEEP_SCREENSHOT:-}" ]; then
    import -window root "$KEEP_SCREENSHOT"
    echo "screenshot of the second start: $KEEP_SCREENSHOT"
fi
# What the second run writes must come from its own sample, not from the file it started with.
rm "$workdir/run/ovalith.ini"
click_sample
xdotool type --delay 30 "x"
xdotool key BackSpace
sleep 0.3
quit_program
[ -f "$workdir/run/ovalith.ini" ] || fail "the second Ctrl+Q after typing wrote no ovalith.ini"
show_ini "ovalith.ini after the second run"
cmp -s "$workdir/first.ini" "$workdir/run/ovalith.ini" || fail "the second run's sample differs from the first's"
echo "PASS: font '$font' and text '$text' came back after the restart"
