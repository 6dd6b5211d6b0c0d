#!/bin/sh
# The font list's keys and mouse buttons and the sample's 500-character limit, driven with real X
# input on a virtual screen. Each run starts the built program in a fresh folder, acts, and quits
# with Ctrl+Q, which writes "ovalith.ini" only when the font or the text changed; the file tells
# which font was chosen and what text was kept.
# - With nothing selected (the designed "System" is no installed family): Up and Home take the
#   first entry; End the same last entry as Home then End; Page Down the same entry as Home then
#   Page Down.
# - Right and middle clicks on entries choose nothing; Ctrl+click on the selected entry chooses it
#   again and leaves it selected.
# - 200 × Shift+Enter then 400 × "a" keep 500 characters: 200 CR LF and 100 "a".
# BUILD names the build folder (default build), LIST_DISPLAY a virtual screen to use (Xvfb picks a
# free one unless given).
set -eu

. "$(dirname "$0")/xvfb-session.sh"
need_commands "import imagemagick"

start_xvfb "${LIST_DISPLAY:-}"

# Starts the program in a fresh run folder, with ovalith.ini from $1 when given.
start_main() {
    rm -rf "$workdir/run"
    mkdir "$workdir/run"
    [ $# -eq 0 ] || printf '%s\r\n8\r\nclBlack\r\nclWhite\r\nSample\r\n' "$1" >"$workdir/run/ovalith.ini"
    start_main_window "$workdir/run"
    rm -f "$workdir/run/ovalith.ini"
}

quit_program() {
    xdotool key ctrl+q
    wait_for_exit
}

# font := the font the run saved, or "(nothing saved)".
saved_font() {
    font="(nothing saved)"
    [ ! -f "$workdir/run/ovalith.ini" ] || font=$(sed -n 1p "$workdir/run/ovalith.ini" | tr -d '\r')
}

# The window's y of the middle of the font list's visible row $1 (list at 3, 217, rows 13 high).
row_y() { echo $((menu + 217 + 1 + 13 * $1 + 6)); }

# The mean brightness of visible row $1 of the font list, 0 … 1: a selected row is darker.
row_brightness() {
    import -window root -crop "170x11+$((X + 5))+$((Y + menu + 217 + 2 + 13 * $1))" png:- |
        convert png:- -colorspace Gray -format '%[fx:mean]' info:
}

# keys_then_font KEY...: font := the font saved after pressing the keys in the list right after start.
keys_then_font() {
    start_main
    xdotool key "$@"
    quit_program
    saved_font
}

echo "== keys with nothing selected"
keys_then_font Home && first=$font
keys_then_font Up && up=$font
keys_then_font End && end=$font
keys_then_font Home End && end_from_first=$font
keys_then_font Next && page=$font
keys_then_font Home Next && page_from_first=$font
echo "Home: '$first'  Up: '$up'"
echo "End: '$end'  Home then End: '$end_from_first'"
echo "Page Down: '$page'  Home then Page Down: '$page_from_first'"
[ "$first" != "(nothing saved)" ] || fail "Home chose nothing"
[ "$up" = "$first" ] || fail "Up chose '$up', not the first entry '$first'"
if [ "$end" != "$end_from_first" ] || [ "$end" = "$first" ]; then fail "End did not choose the last entry"; fi
if [ "$page" != "$page_from_first" ] || [ "$page" = "$first" ]; then
    fail "Page Down did not go a page down from the top"
fi
# With few fonts installed the whole list fits one page, and a page down is its end.
[ "$page" != "$end" ] || echo "the list fits one page here: Page Down went to its end"

echo "== right and middle clicks with nothing selected"
start_main
xdotool mousemove --window "$main" 90 "$(row_y 2)" click 3
xdotool mousemove --window "$main" 90 "$(row_y 3)" click 2
quit_program
saved_font
clicked=$font
echo "after a right click and a middle click: $clicked"
[ "$clicked" = "(nothing saved)" ] || fail "a right or middle click chose '$clicked'"

echo "== Ctrl+click and right click with the first entry selected"
start_main "$first"
selected=$(row_brightness 0)
unselected=$(row_brightness 1)
# What is looked for is a change that must not come, which nothing signals: the pictures are
# taken after a moment.
xdotool mousemove --window "$main" 90 "$(row_y 0)" keydown ctrl click 1 keyup ctrl
sleep 0.3
after_ctrl=$(row_brightness 0)
xdotool mousemove --window "$main" 90 "$(row_y 1)" click 3
sleep 0.3
after_right=$(row_brightness 0)
quit_program
saved_font
ctrl_font=$font
echo "row 0 brightness: selected $selected, after Ctrl+click on it $after_ctrl," \
    "after a right click on row 1 $after_right; row 1 unselected $unselected"
echo "saved after Ctrl+click on the selected entry: '$ctrl_font'"
[ "$ctrl_font" = "$first" ] || fail "Ctrl+click on the selected entry did not count as choosing it"
awk -v s="$selected" -v u="$unselected" -v r="$after_right" -v c="$after_ctrl" \
    'BEGIN { d = (u - s) / 4; exit !(s < u - 0.05 && (r - s) < d && (s - r) < d && (c - s) < d && (s - c) < d) }' ||
    fail "the first entry did not stay selected"

echo "== 200 × Shift+Enter, then 400 × a"
start_main
click 300 100
xdotool key ctrl+End shift+ctrl+Home Delete
xdotool key --delay 4 --repeat 200 shift+Return
xdotool key --delay 4 --repeat 400 a
quit_program
[ -f "$workdir/run/ovalith.ini" ] || fail "the typed text was not saved"
# The designed sample with the text replaced: 200 CR LF and 100 "a", then the line end.
{
    printf 'System\r\n8\r\nclBlack\r\nclWhite\r\n'
    for _ in $(seq 200); do printf '\r\n'; done
    for _ in $(seq 100); do printf a; done
    printf '\r\n'
} >"$workdir/expected.ini"
echo "saved $(wc -c <"$workdir/run/ovalith.ini") bytes, expected $(wc -c <"$workdir/expected.ini")"
cmp "$workdir/expected.ini" "$workdir/run/ovalith.ini" || fail "the kept text is not 200 CR LF and 100 'a'"
echo "PASS: list keys and buttons, and the 500-character limit with Shift+Enter"
