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
# build), UNICODE_DISPLAY the X display (default :180).
set -eu

. "$(dirname "$0")/xvfb-session.sh"
need_packages xclip

start_xvfb "${UNICODE_DISPLAY:-:180}"

mkdir "$workdir/run"
printf 'DejaVu Sans\r\n12\r\nclBlack\r\nclWhite\r\nSample\r\n' >"$workdir/run/ovalith.ini"
start_main_window "$workdir/run"

clipboard() { sleep 0.3; xclip -o -selection clipboard 2>/dev/null || true; }

echo "== Ctrl+U"
xdotool key ctrl+u
chars=$(wait_for_window 'Unicode characters')
title=$(xdotool getwindowname "$chars")
echo "opened: '$title'"
[ "$title" = "Unicode characters - DejaVu Sans" ] || fail "the window's title is '$title'"
xdotool windowfocus --sync "$chars"
sleep 0.3

echo "== search 'euro', Enter, Ctrl+C"
xdotool type --delay 30 "euro"
# The first search reads every character's name, in a thread of its own.
sleep 1
xdotool key Return ctrl+c
copied=$(clipboard)
echo "clipboard '$copied'"
[ "$copied" = "€" ] || fail "Ctrl+C copied '$copied', not '€'"
echo "== Enter collects, Alt+C copies the collected"
printf 'other' | xclip -selection clipboard
xdotool key Return alt+c
copied=$(clipboard)
echo "clipboard '$copied'"
[ "$copied" = "€" ] || fail "copying the collected gave '$copied', not '€'"
[ -z "${UNICODE_SCREENSHOT:-}" ] || import -window "$chars" "$UNICODE_SCREENSHOT"

echo "== a control code is not copied"
# Ctrl+A is the About command in every window, so the search text is selected with Shift+Home.
xdotool key alt+s End shift+Home
xdotool type --delay 30 "U+000A"
xdotool key Return ctrl+c
copied=$(clipboard)
echo "clipboard '$copied'"
[ "$copied" = "€" ] || fail "Ctrl+C on U+000A changed the clipboard to '$copied'"

echo "== a 1 MB paste into the search field"
head -c 1048576 /dev/zero | tr '\0' 'a' | xclip -selection clipboard
xdotool key alt+s End shift+Home ctrl+v
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after the paste"
xdotool key End shift+Home
xdotool type --delay 30 "e acute small"
xdotool key Return ctrl+c
copied=$(clipboard)
echo "after the paste, 'e acute small': clipboard '$copied'"
[ "$copied" = "é" ] || fail "after the paste Ctrl+C copied '$copied', not 'é'"

xdotool key ctrl+q
wait_for_exit
echo "unicode-check: all passed"
