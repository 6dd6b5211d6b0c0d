#!/bin/sh
# The Unicode characters window with real X input and the X clipboard on a virtual screen (needs
# xclip):
# - Ctrl+U opens it on the family of the main window (DejaVu Sans);
# - typing "euro" and Enter picks U+20AC, Ctrl+C puts "€" on the clipboard; Enter collects it and
#   Alt+C copies the collected "€";
# - "U+000A" and Enter picks a control code, which Ctrl+C does not copy: the clipboard keeps "€";
# - a 1 MB paste into the search field is cut, and the window still answers: "e acute small",
#   Enter and Ctrl+C copy "é".
# UNICODE_SCREENSHOT=path keeps a picture of the window. BUILD names the build folder (default
# build), UNICODE_DISPLAY a virtual screen to use (Xvfb picks a free one unless given).
set -eu

. "$(dirname "$0")/xvfb-session.sh"
need_packages xclip

start_xvfb "${UNICODE_DISPLAY:-}"

mkdir "$workdir/run"
printf 'DejaVu Sans\r\n12\r\nclBlack\r\nclWhite\r\nSample\r\n' >"$workdir/run/ovalith.ini"
start_main_window "$workdir/run"

# clipboard_holds TEXT: whether the clipboard's text is TEXT yet.
clipboard_holds() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
# Enter in the search field jumps to the first character found, then Ctrl+C on the grid copies it.
# The first search reads every character's name in a thread of its own; until it is done Enter
# finds nothing to jump to and the focus stays in the field, where Ctrl+C copies nothing.
jumped_and_copied() {
    xdotool key Return ctrl+c
    sleep 0.2
    clipboard_holds "$1"
}

echo "== Ctrl+U"
xdotool key ctrl+u
chars=$(wait_for_window 'Unicode characters')
wait_for_paint "$chars"
title=$(xdotool getwindowname "$chars")
echo "opened: '$title'"
[ "$title" = "Unicode characters - DejaVu Sans" ] || fail "the window's title is '$title'"
xdotool windowfocus --sync "$chars"

echo "== search 'euro', Enter, Ctrl+C"
printf 'before' | xclip -selection clipboard
xdotool type --delay 30 "euro"
wait_for "'€' on the clipboard after Enter and Ctrl+C" jumped_and_copied "€"
echo "clipboard '$(clipboard)'"

echo "== Enter collects, Alt+C copies the collected"
printf 'other' | xclip -selection clipboard
xdotool key Return alt+c
wait_for "the collected '€' on the clipboard" clipboard_holds "€"
echo "clipboard '$(clipboard)'"
[ -z "${UNICODE_SCREENSHOT:-}" ] || import -window "$chars" "$UNICODE_SCREENSHOT"

echo "== a control code is not copied"
# Ctrl+A is the About command in every window, so the search text is selected with Shift+Home.
xdotool key alt+s End shift+Home
xdotool type --delay 30 "U+000A"
xdotool key Return ctrl+c
sleep 0.5
copied=$(clipboard)
echo "clipboard '$copied'"
[ "$copied" = "€" ] || fail "Ctrl+C on U+000A changed the clipboard to '$copied'"

echo "== a 1 MB paste into the search field"
head -c 1048576 /dev/zero | tr '\0' 'a' | xclip -selection clipboard
xdotool key alt+s End shift+Home ctrl+v
sleep 1
running "$program_pid" || fail "the program ended after the paste"
xdotool key End shift+Home
xdotool type --delay 30 "e acute small"
wait_for "'é' on the clipboard after the paste" jumped_and_copied "é"
echo "after the paste, 'e acute small': clipboard '$(clipboard)'"

xdotool key ctrl+q
wait_for_exit
echo "unicode-check: all passed"
