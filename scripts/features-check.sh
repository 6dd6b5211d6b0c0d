#!/bin/sh
# The features and axes window on a virtual X screen, with DejaVu, Inter and Cantarell installed
# (tests/platform/fonts-features.conf), reached and driven by keys only:
#   1. Ctrl+Shift+F on the main window opens "Features and axes: Inter" for the sample's family;
#   2. Alt+V copies the variation settings: another X client (xclip) reads "normal" from the
#      clipboard the program owns;
#   3. Alt+N and Down pick the first named instance (Thin): the window's picture changes and the
#      copied settings say "wght" 100;
#   4. Alt+C copies the feature settings, "normal"; Alt+D goes back to the defaults, and the
#      variation settings copied are "normal" again.
# BUILD names the build folder (default build), FEATURES_DISPLAY a virtual screen to use (Xvfb
# picks a free one unless given). Exits non-zero on the first failed check.
set -eu

. "$(dirname "$0")/xvfb-session.sh"

need_packages fonts-inter-variable fonts-cantarell
need_commands "xclip xclip" "import imagemagick" "compare imagemagick"
[ -r /usr/share/fonts/truetype/inter-vf/Inter.var.ttf ] || fail "Inter is missing (fonts-inter-variable)"
FONTCONFIG_FILE=$root/tests/platform/fonts-features.conf
export FONTCONFIG_FILE

start_xvfb "${FEATURES_DISPLAY:-}"
mkdir "$workdir/run"
printf 'Inter\r\n48\r\nclBlack\r\nclWhite\r\nOffice 1940\r\n' >"$workdir/run/ovalith.ini"
start_main_window "$workdir/run"

clipboard_holds() { [ "$(xclip -o -selection clipboard 2>/dev/null || true)" = "$1" ]; }

# copied KEY TEXT: the key pressed in the features window puts the text on the clipboard.
copied() {
    xdotool windowfocus --sync "$features" key "$1"
    wait_for "the clipboard holding '$2' after $1" clipboard_holds "$2"
    echo "$1: the clipboard holds $2"
}

echo "== Ctrl+Shift+F"
xdotool key --window "$main" ctrl+shift+f
features=$(wait_for_window 'Features and axes: Inter')
wait_for_paint "$features"
echo "window $features: $(xdotool getwindowname "$features")"
copied alt+v 'font-variation-settings: normal;'
import -window "$features" "$workdir/before.png"

echo "== the first named instance"
xdotool windowfocus --sync "$features" key alt+n Down
copied alt+v 'font-variation-settings: "wght" 100;'
import -window "$features" "$workdir/thin.png"
changed=$(compare -metric AE "$workdir/before.png" "$workdir/thin.png" null: 2>&1 || true)
echo "pixels changed by the instance: $changed"
[ "${changed%% *}" != 0 ] || fail "the window looks the same with the Thin instance"

echo "== the feature settings, and back to the defaults"
copied alt+c 'font-feature-settings: normal;'
xdotool windowfocus --sync "$features" key alt+d
copied alt+v 'font-variation-settings: normal;'

xdotool windowfocus --sync "$main" key ctrl+q
wait_for_exit
echo "PASS"
