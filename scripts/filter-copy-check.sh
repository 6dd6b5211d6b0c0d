#!/bin/sh
# Copying from the character map and filtering the font list, with real X input and the X
# clipboard on a virtual screen (needs xclip):
# - a click on the map's "A" then Ctrl+C puts "A" on the clipboard; "€" then Ctrl+Insert puts "€";
# - Ctrl+E from the font list reaches the filter field; typing "dejavu sans" and Down chooses
#   "DejaVu Sans" (saved on quitting);
# - Enter in the field moves to the narrowed list; Escape gives the whole list back with the
#   chosen family selected, so Down goes on to the family after it in the whole list.
# FILTER_SCREENSHOT=path keeps a picture of the narrowed list. BUILD names the build folder
# (default build), FILTER_DISPLAY a virtual screen to use (Xvfb picks a free one unless given).
set -eu

. "$(dirname "$0")/xvfb-session.sh"
need_packages xclip

start_xvfb "${FILTER_DISPLAY:-}"

start_main() {
    rm -rf "$workdir/run"
    mkdir "$workdir/run"
    start_main_window "$workdir/run"
}

quit_and_read_font() {
    xdotool key ctrl+q
    wait_for_exit
    font="(nothing saved)"
    [ ! -f "$workdir/run/ovalith.ini" ] || font=$(sed -n 1p "$workdir/run/ovalith.ini" | tr -d '\r')
}

echo "== copy from the character map"
start_main
# The map's cells are 23 × 26 with 1-pixel lines, the map at 195, 216: "A" is column 1 of row 4,
# "€" column 0 of row 8.
# clipboard_holds TEXT: whether the clipboard's text is TEXT yet.
clipboard_holds() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
click 232 339
xdotool key ctrl+c
wait_for "'A' on the clipboard after Ctrl+C" clipboard_holds A
echo "Ctrl+C on 'A': clipboard '$(xclip -o -selection clipboard)'"
click 207 446
xdotool key ctrl+Insert
wait_for "'€' on the clipboard after Ctrl+Insert" clipboard_holds "€"
echo "Ctrl+Insert on '€': clipboard '$(xclip -o -selection clipboard)'"
quit_and_read_font

echo "== filter, then Down in the field"
start_main
xdotool key ctrl+e
xdotool type --delay 50 "dejavu sans"
if [ -n "${FILTER_SCREENSHOT:-}" ]; then
    # Nothing tells another client that the list has repainted.
    sleep 0.5
    import -window "$main" "$FILTER_SCREENSHOT"
fi
xdotool key Down
quit_and_read_font
echo "typed 'dejavu sans', Down: saved '$font'"
[ "$font" = "DejaVu Sans" ] || fail "Down in the narrowed list chose '$font', not 'DejaVu Sans'"

echo "== filter, Enter, Down, Escape, Down"
start_main
xdotool key ctrl+e
xdotool type --delay 50 "sans mono"
xdotool key Return Down
xdotool key Escape Down
quit_and_read_font
echo "typed 'sans mono', Enter, Down, Escape, Down: saved '$font'"
case $font in
"(nothing saved)" | *[Ss]ans\ [Mm]ono*) fail "Down after Escape did not go on in the whole list: '$font'" ;;
esac
echo "PASS"
