#!/bin/sh
# Starts the built program on a virtual X screen and fills three comparison slots as a user would:
# the first after typing a text, choosing a font, a size and underline; the second and third after
# loading a settings file through the real Load dialog, the third also bold and italic. Saves the
# comparison window to docs/comparison-window.png, then presses the statistics button and saves
# that window to docs/stats-window.png. BUILD names the build folder (default build),
# SCREENSHOT_DISPLAY a virtual screen to use (Xvfb picks a free one unless given).
set -eu

. "$(dirname "$0")/xvfb-session.sh"

comparison_png=$root/docs/comparison-window.png
stats_png=$root/docs/stats-window.png
mkdir -p "$root/docs"

# Load settings through the real dialog, which starts in the program's folder. The shortcut is the
# main window's, which gets the input focus first: there is no window manager to give it back from
# the comparison window.
load_settings() {
    xdotool windowfocus --sync "$main" key ctrl+l
    dialog=$(wait_for_window 'Load Settings')
    wait_for_paint "$dialog"
    xdotool type --delay 20 "$1"
    xdotool key Return
    wait_until_gone 'Load Settings'
}

# Export buttons of rows 1 to 3: BCE1 at 649, 210, BCE2 at 650, 230, BCE3 at 650, 249 (49 x 15).
export_row() {
    case $1 in
    1) click 673 217 ;;
    2) click 674 237 ;;
    3) click 674 256 ;;
    esac
}

# Two settings files for the second and third slots: font, size, text colour, background, text.
printf 'DejaVu Serif\r\n20\r\nclWhite\r\nclNavy\r\nComparison slot two\r\nin white on navy\r\n' >"$workdir/slot2.ovt"
# shellcheck disable=SC2016 # $000080FF is a colour, not a variable
printf 'DejaVu Sans Mono\r\n14\r\n$000080FF\r\nclInfoBk\r\n0123456789 ABCDEF abcdef\r\n' >"$workdir/slot3.ovt"

start_xvfb "${SCREENSHOT_DISPLAY:-}"
start_main_window "$workdir"

# Slot 1: a typed text (Ctrl+A is About, so the old text is selected with the keys), a font from
# the list, 16 pt with the slider's keys, underline.
click 300 100
xdotool key ctrl+Home shift+ctrl+End
xdotool type --delay 20 "The quick brown fox jumps over the lazy dog"
click 90 225
xdotool key --repeat 15 --delay 20 Down
click 611 39
xdotool key --delay 20 Right Right Right Right Right Right Right Right
click 700 86
export_row 1
comparison=$(wait_for_window 'Comparison')

# Slots 2 and 3 from settings files; the comparison window now covers the sample, not the rows.
load_settings slot2.ovt
export_row 2
load_settings slot3.ovt
click 640 84
click 640 102
export_row 3
# Nothing tells another client that the comparison window has repainted its memos.
sleep 0.5
xdotool windowraise "$comparison"
sleep 0.5
import -window "$comparison" "$comparison_png"
echo "saved $comparison_png"

# The statistics of the last sample: orange text on the tooltip background.
click 737 128
stats=$(wait_for_window 'Stats')
wait_for_paint "$stats"
import -window "$stats" "$stats_png"
echo "saved $stats_png"

xdotool key ctrl+q
wait_for_exit
