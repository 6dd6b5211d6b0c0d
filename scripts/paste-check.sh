#!/bin/sh
# Pasting into every text box of the program while nothing owns the clipboard or the primary
# selection, driven with real X input on a fresh virtual screen: Ctrl+V, Shift+Insert and a middle
# click into the sample, the enlarged character, the five comparison memos and the about box's
# memo. The program must survive each and change nothing: the sample text stays as it was, so
# quitting writes no "ovalith.ini". Then a clipboard that does hold text still pastes into the
# sample, and the saved file shows it.
# BUILD names the build folder (default build), PASTE_DISPLAY a virtual screen to use (Xvfb picks a
# free one unless given).
set -eu

. "$(dirname "$0")/xvfb-session.sh"
need_packages xclip

start_xvfb "${PASTE_DISPLAY:-}"

# alive STEP: fails unless the program still runs after the step. A paste without an owner ends in
# a timeout of the program's request, if at all, which nothing signals: the check gives it a moment.
alive() {
    sleep 0.3
    running "$program_pid" || fail "the program died: $1"
    echo "survived: $1"
}

# paste_into WINDOW X Y NAME: a left click into a box to focus it, then the three pastes.
paste_into() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    xdotool key ctrl+v
    alive "Ctrl+V in $4"
    xdotool key shift+Insert
    alive "Shift+Insert in $4"
    xdotool mousemove --window "$1" "$2" "$3" click 2
    alive "middle click in $4"
}

# owner SELECTION: what a client asking for the selection's text gets, or "(no owner)".
owner() { xclip -o -selection "$1" 2>/dev/null || echo "(no owner)"; }

echo "clipboard: $(owner clipboard); primary selection: $(owner primary)"
if [ "$(owner clipboard)" != "(no owner)" ] || [ "$(owner primary)" != "(no owner)" ]; then
    fail "something owns a selection on the fresh screen"
fi

mkdir "$workdir/run"
write_settings() { printf 'Default\r\n8\r\nclBlack\r\nclWhite\r\nSample\r\n' >"$workdir/run/ovalith.ini"; }
write_settings
start_main_window "$workdir/run"
rm -f "$workdir/run/ovalith.ini"

# The sample (3, 7, 596 × 191) and the enlarged character (610, 326, 141 × 100) of the client area.
paste_into "$main" 300 $((menu + 100)) Schrift
paste_into "$main" 680 $((menu + 376)) GetChar

# Button10 (Panel1 at 602, 6; the button at 120, 190 in it) opens the comparison window; its memos
# are 596 × 180 at x -2 and y -2, 178, 358, 536 and 715 of a scrolling area. Tab goes from memo to
# memo and scrolls the one it reaches into view, so the last two take the keys only.
click 737 200
comparison=$(wait_for_window Comparison)
wait_for_paint "$comparison"
paste_into "$comparison" 296 88 Rem1
paste_into "$comparison" 296 268 Rem2
paste_into "$comparison" 296 448 Rem3
for memo in Rem4 Rem5; do
    xdotool key Tab
    xdotool key ctrl+v
    alive "Ctrl+V in $memo"
    xdotool key shift+Insert
    alive "Shift+Insert in $memo"
done

# Ctrl+A opens the about box; its memo is 277 × 143 at 18, 18.
xdotool windowfocus --sync "$main"
xdotool key ctrl+a
about=$(wait_for_window About)
wait_for_paint "$about"
paste_into "$about" 156 90 Memo1

xdotool windowfocus --sync "$main"
xdotool key ctrl+q
wait_for_exit
[ ! -f "$workdir/run/ovalith.ini" ] || fail "the pastes changed the sample: $(cat "$workdir/run/ovalith.ini")"
echo "quit without a save: the sample text did not change"

# A clipboard that holds text, owned by xclip until it is stopped.
printf 'pasted' | xclip -selection clipboard -quiet >/dev/null 2>&1 &
xclip_pid=$!
clipboard_holds() { [ "$(owner clipboard)" = "$1" ]; }
wait_for "xclip owning the clipboard" clipboard_holds pasted
write_settings
start_main_window "$workdir/run"
click 300 100
xdotool key ctrl+End ctrl+v
xdotool key ctrl+q
wait_for_exit
kill "$xclip_pid" 2>/dev/null || true
saved=$(sed -n 5p "$workdir/run/ovalith.ini" 2>/dev/null | tr -d '\r')
echo "after pasting 'pasted' at the end of the sample: '$saved'"
[ "$saved" = "Samplepasted" ] || fail "a clipboard with text did not paste into the sample"
echo "PASS: pastes without a clipboard owner change nothing in any text box; a text still pastes"
