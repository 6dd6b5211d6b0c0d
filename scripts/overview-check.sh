#!/bin/sh
# The family overview and the filter's coverage words, with real X input on a virtual screen:
# - Ctrl+R opens a window of its own titled "Family overview" that the window manager may resize,
#   and the main window keeps its designed size;
# - typed into the overview, the start of a name chooses that family in the main window (saved on
#   quitting);
# - the filter's words narrow the list: "dejavu is:mono" leaves DejaVu Sans Mono, which Enter and
#   Down choose; "is:round" is a word the filter does not know and changes nothing;
# - a click on the overview's first row, with the list narrowed to one family, chooses it.
# OVERVIEW_SCREENSHOT=path keeps a picture of the overview. BUILD names the build folder (default
# build), OVERVIEW_DISPLAY a virtual screen to use (Xvfb picks a free one unless given).
set -eu

. "$(dirname "$0")/xvfb-session.sh"
need_packages fonts-dejavu-core
need_commands "xprop x11-utils" "import imagemagick"

start_xvfb "${OVERVIEW_DISPLAY:-}"

start_main() {
    rm -rf "$workdir/run"
    mkdir "$workdir/run"
    start_main_window "$workdir/run"
    main_width=$WIDTH
    main_height=$HEIGHT
}

quit_and_read_font() {
    xdotool windowfocus --sync "$main"
    xdotool key ctrl+q
    wait_for_exit
    font="(nothing saved)"
    [ ! -f "$workdir/run/ovalith.ini" ] || font=$(sed -n 1p "$workdir/run/ovalith.ini" | tr -d '\r')
}

open_overview() {
    xdotool key ctrl+r
    overview=$(wait_for_window 'Family overview')
    wait_for_paint "$overview"
    xdotool windowfocus --sync "$overview"
}

echo "== Ctrl+R opens the overview; typing a name in it chooses the family"
start_main
open_overview
title=$(xdotool getwindowname "$overview")
echo "overview window: '$title'"
[ "$title" = "Family overview" ] || fail "the overview is titled '$title'"
# A window that may be resized has no equal minimum and maximum size in its hints.
hints=$(xprop -id "$overview" WM_NORMAL_HINTS)
max=$(echo "$hints" | sed -n 's/.*program specified maximum size: \(.*\)/\1/p')
min=$(echo "$hints" | sed -n 's/.*program specified minimum size: \(.*\)/\1/p')
[ -z "$max" ] || [ "$max" != "$min" ] || fail "the overview cannot be resized ($min)"
window_geometry "$main"
if [ "$WIDTH" != "$main_width" ] || [ "$HEIGHT" != "$main_height" ]; then
    fail "the main window is ${WIDTH}x$HEIGHT, not ${main_width}x$main_height"
fi
xdotool type --delay 60 "DejaVu Sans M"
if [ -n "${OVERVIEW_SCREENSHOT:-}" ]; then
    # Nothing tells another client that the overview has repainted.
    sleep 0.5
    import -window "$overview" "$OVERVIEW_SCREENSHOT"
fi
quit_and_read_font
echo "typed 'DejaVu Sans M' in the overview: saved '$font'"
[ "$font" = "DejaVu Sans Mono" ] || fail "typing in the overview chose '$font', not 'DejaVu Sans Mono'"

echo "== the filter's coverage words"
start_main
xdotool key ctrl+e
xdotool type --delay 50 "dejavu is:mono"
# The coverage index is read on first use and its families arrive a moment later; nothing on the
# screen tells another client when.
sleep 1.5
xdotool key Return Down
quit_and_read_font
echo "typed 'dejavu is:mono', Enter, Down: saved '$font'"
[ "$font" = "DejaVu Sans Mono" ] || fail "the filter 'dejavu is:mono' led to '$font', not 'DejaVu Sans Mono'"

start_main
xdotool key ctrl+e
xdotool type --delay 50 "dejavu serif is:round"
xdotool key Return Down
quit_and_read_font
echo "typed 'dejavu serif is:round', Enter, Down: saved '$font'"
case $font in
"DejaVu Serif"*) ;;
*) fail "an unknown word changed the list: '$font'" ;;
esac

echo "== a click on the overview's row"
start_main
xdotool key ctrl+e
xdotool type --delay 50 "dejavu sans mono"
open_overview
# The first row starts below the size bar: its text line is about 90 pixels from the top.
xdotool mousemove --window "$overview" 200 90 click 1
quit_and_read_font
echo "narrowed to 'dejavu sans mono', clicked the overview's first row: saved '$font'"
[ "$font" = "DejaVu Sans Mono" ] || fail "the click chose '$font', not 'DejaVu Sans Mono'"
echo "PASS"
