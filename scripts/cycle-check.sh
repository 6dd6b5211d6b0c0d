#!/bin/sh
# Start, change, quit, start again: runs the built program twice on a virtual X screen in a fresh
# folder and checks that the sample typed and the font chosen in the first run come back in the
# second. The first run types into the sample, picks another font with the Down key and quits with
# Ctrl+Q, which must write "ovalith.ini". The second run starts from that file; a character typed and
# deleted again makes its Ctrl+Q write the restored sample, which must equal the first run's.
# BUILD names the build folder (default build); CYCLE_DISPLAY a virtual screen to use (Xvfb picks a
# free one unless given); KEEP_SCREENSHOT=path keeps a picture of the second start. Exits non-zero
# on the first failed check.
set -eu

. "$(dirname "$0")/xvfb-session.sh"

typed=" cycle check"

start_xvfb "${CYCLE_DISPLAY:-}"

# Starts the program in the work folder and waits for its main window to be shown and painted.
start_main() {
    start_main_window "$workdir/run"
    echo "started pid $program_pid, window $main, menu bar $menu pixels"
}

# A click in the sample text box (client 3, 7, 596 x 191), then the cursor to the end of its text.
click_sample() {
    click 300 100
    xdotool key ctrl+End
}

# Ctrl+Q, then waits for the program to end by itself.
quit_program() {
    xdotool key ctrl+q
    wait_for_exit
}

# Line n of ovalith.ini without its CR.
ini_line() { sed -n "${1}p" "$workdir/run/ovalith.ini" | tr -d '\r'; }

show_ini() {
    echo "$1:"
    od -c "$workdir/run/ovalith.ini" | sed 's/^/  /'
}

mkdir "$workdir/run"

echo "== first run: type, choose a font, Ctrl+Q"
start_main
click_sample
xdotool type --delay 30 "$typed"
# A click on the font list's first visible entry, then three steps down: each choice counts.
click 90 225
xdotool key Down Down Down
quit_program
[ -f "$workdir/run/ovalith.ini" ] || fail "Ctrl+Q after a change wrote no ovalith.ini"
show_ini "ovalith.ini after the first run"
font=$(ini_line 1)
text=$(ini_line 5)
[ "$text" = "Enter text here / Hier Text eingeben$typed" ] || fail "the saved text is '$text'"
if [ -z "$font" ] || [ "$font" = "System" ]; then fail "no other font was saved: '$font'"; fi
if [ "$(ini_line 2)" != 8 ] || [ "$(ini_line 3)" != clBlack ] || [ "$(ini_line 4)" != clWhite ]; then
    fail "size or colours were not saved as they were"
fi
lines=$(wc -l <"$workdir/run/ovalith.ini")
[ "$lines" -eq 5 ] || fail "ovalith.ini has $lines lines, not 5"
echo "saved font '$font', text '$text'"

echo "== second run: the sample must come back"
cp "$workdir/run/ovalith.ini" "$workdir/first.ini"
start_main
if [ -n "${KEEP_SCREENSHOT:-}" ]; then
    import -window root "$KEEP_SCREENSHOT"
    echo "screenshot of the second start: $KEEP_SCREENSHOT"
fi
# What the second run writes must come from its own sample, not from the file it started with.
rm "$workdir/run/ovalith.ini"
click_sample
xdotool type --delay 30 "x"
xdotool key BackSpace
quit_program
[ -f "$workdir/run/ovalith.ini" ] || fail "the second Ctrl+Q after typing wrote no ovalith.ini"
show_ini "ovalith.ini after the second run"
cmp -s "$workdir/first.ini" "$workdir/run/ovalith.ini" || fail "the second run's sample differs from the first's"
echo "PASS: font '$font' and text '$text' came back after the restart"
