#!/bin/sh
# Pasting from real clipboard owners that go away in the middle, driven with real X input on a fresh
# virtual screen: an owner that answers one request and exits (xclip -loops 1), pasted with Shift+Insert
# and Ctrl+V into the about box's memo, the five comparison memos, the sample and the filter field, and
# one that dies in the middle of handing out its text (the tests' clipboard_owner), pasted into the
# sample, the filter and the first comparison memo. Each dying owner costs Qt's five-second clipboard
# time-out, so the two kinds of owner are two checks: this one runs the owners that answer once unless
# PASTE_OWNERS=dying (paste-dying-check.sh) asks for the dying ones. The
# program must survive every paste. Then an owner that answers every request still pastes into the
# sample, and the saved file shows it. The sanitizer build is used where it is built, so a fault that
# would pass unnoticed stops the program.
# PASTE_OWNERS is "once" (default) or "dying".
# BUILD names the build folder (default build-san where it holds the program, else build),
# PASTE_OWNER_DISPLAY the X display (default :150).
set -eu
owners=${PASTE_OWNERS:-once}

here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${BUILD:-}" ] && [ -x "$here/build-san/app/ovalith" ]; then
    BUILD="build-san"
fi
. "$(dirname "$0")/xvfb-session.sh"

owner_program=$build/tests/clipboard_owner
[ -x "$owner_program" ] || skip "no clipboard owner at $owner_program: the tests are built without libx11-dev"
need_commands "xclip xclip"
start_xvfb "${PASTE_OWNER_DISPLAY:-:150}"

mkdir "$workdir/run"
printf 'Default\r\n8\r\nclBlack\r\nclWhite\r\nSample\r\n' >"$workdir/run/ovalith.ini"
start_main_window "$workdir/run"
echo "program: $program"

# alive STEP: fails unless the program still runs, with its main window, after the step.
alive() {
    running "$program_pid" || fail "the program died: $1"
    [ -n "$(program_window Ovalith)" ] || fail "the program has no main window after: $1"
    echo "survived: $1"
}

owner_pid=
# owner_once: xclip takes the clipboard and answers one request, here the question for the formats.
owner_once() {
    printf 'once' | xclip -selection clipboard -loops 1 >/dev/null 2>&1 &
    owner_pid=$!
    sleep 0.3
}
# owner_dying: the tests' owner, which dies after the first part of its text.
owner_dying() {
    "$owner_program" "dying owner's text" >"$workdir/owner.log" 2>&1 &
    owner_pid=$!
    wait_for "the dying owner taking the clipboard" grep -q owned "$workdir/owner.log"
}
# owner_gone: the owner has ended, as it should have by itself, or is ended now.
owner_gone() {
    kill "$owner_pid" 2>/dev/null || true
    wait "$owner_pid" 2>/dev/null || true
    owner_pid=
}

# paste_from_owners NAME [dying]: with the box focused, an owner that answers once for each paste key;
# with "dying", then an owner that dies in its transfer for Shift+Insert. Qt waits out its clipboard
# time-out (five seconds) for the rest of that text before the window answers again, so the dying
# owner serves one box of each kind.
paste_from_owners() {
    [ "$owners" = once ] || [ "${2:-}" = dying ] || return 0
    for key in shift+Insert ctrl+v; do
        [ "$owners" = once ] || break
        owner_once
        xdotool key "$key"
        sleep 0.5
        owner_gone
        alive "$key from an owner that answers once in $1"
    done
    [ "$owners" = dying ] || return 0
    owner_dying
    xdotool key shift+Insert
    sleep 5.5
    owner_gone
    alive "shift+Insert from an owner that dies in its transfer in $1"
}

# focus WINDOW X Y: a left click into a box of a window.
focus() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}

# The sample (3, 7, 596 × 191 of the client area), then the filter field, reached with Ctrl+E.
focus "$main" 300 $((menu + 100))
xdotool key ctrl+End
paste_from_owners Schrift dying
xdotool key ctrl+e
sleep 0.3
paste_from_owners FontFilter dying
xdotool key Escape
sleep 0.3

# An owner that answers every request still pastes.
printf 'pasted' | xclip -selection clipboard -quiet >/dev/null 2>&1 &
owner_pid=$!
sleep 0.3
focus "$main" 300 $((menu + 100))
xdotool key ctrl+End ctrl+v
sleep 0.5
owner_gone
alive "a paste from an owner that answers every request"

# Button10 (Panel1 at 602, 6; the button at 120, 190 in it) opens the comparison window, whose memos
# are reached from the first with Tab.
click 737 200
comparison=$(wait_for_window Comparison)
sleep 0.5
focus "$comparison" 296 88
for memo in Rem1 Rem2 Rem3 Rem4 Rem5; do
    paste_from_owners "$memo" "$([ $memo = Rem1 ] && echo dying)"
    xdotool key Tab
    sleep 0.3
done

# Ctrl+A opens the about box; its memo is 277 × 143 at 18, 18.
xdotool key ctrl+a
about=$(wait_for_window About)
sleep 0.5
focus "$about" 156 90
paste_from_owners Memo1
# Only OK hides the box: Tab from the memo reaches the button, and Space presses it.
xdotool key Tab space
wait_until_gone About

xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key ctrl+q
wait_for_exit
saved=$(sed -n 5p "$workdir/run/ovalith.ini" | tr -d '\r')
echo "sample saved after the pastes: '$saved'"
case $saved in
*dying*) fail "a part of the dying owner's text was pasted: '$saved'" ;;
Sample*pasted) ;;
*) fail "a clipboard that answers every request did not paste into the sample" ;;
esac
echo "PASS: pastes from owners that answer once or die in a transfer crash no text box; a whole text still pastes"
