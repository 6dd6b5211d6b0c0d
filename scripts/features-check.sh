#!/bin/sh
# The features and axes window on a virtual X screen, with DejaVu, Inter and Cantarell installed
# (tests/platform/fonts-features.conf), reached and driven by keys only:
#   1. Ctrl+Shift+F on the main window opens "Features and axes: Inter" for the sample's family;
#   2. Alt+V copies the variation settings: another X client (xclip) reads "normal" from the
#      clipboard the program owns;
#   3. Alt+N and Down pick the first named instance (Thin): the copied settings say "wght" 100;
#   4. Alt+C copies the feature settings, "normal"; Alt+D goes back to the defaults, and the
#      variation settings are "normal" again;
#   5. the window's picture changed with the instance: the sample was drawn again.
# BUILD names the build folder (default build). Exits non-zero on the first failed check.
set -eu

. "$(dirname "$0")/xvfb-session.sh"

need_packages fonts-inter-variable fonts-cantarell xclip imagemagick
[ -r /usr/share/fonts/truetype/inter-vf/Inter.var.ttf ] || fail "Inter is missing (fonts-inter-variable)"
fonts_conf=$root/tests/platform/fonts-features.conf

start_xvfb "${FEATURES_DISPLAY:-:200}"
mkdir "$workdir/run"
printf 'Inter\r\n48\r\nclBlack\r\nclWhite\r\nOffice 1940\r\n' >"$workdir/run/ovalith.ini"
(cd "$workdir/run" && exec env QT_QPA_PLATFORM=xcb FONTCONFIG_FILE="$fonts_conf" XDG_CACHE_HOME="$workdir/cache" \
    "$program") >"$workdir/program.log" 2>&1 &
program_pid=$!
main=$(wait_for_window 'Ovalith \(Version')
sleep 1
xdotool windowfocus --sync "$main"

# clipboard_after KEY: the clipboard's text after the key is pressed in the features window.
clipboard_after() {
    xdotool windowfocus --sync "$features" key "$1"
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null || true
}

echo "== Ctrl+Shift+F"
xdotool key --window "$main" ctrl+shift+f
features=$(wait_for_window 'Features and axes: Inter')
echo "window $features: $(xdotool getwindowname "$features")"
sleep 0.5
import -window "$features" "$workdir/before.png"

echo "== the variation settings copied"
copied=$(clipboard_after alt+v)
echo "clipboard: $copied"
[ "$copied" = "font-variation-settings: normal;" ] || fail "the clipboard holds '$copied'"

echo "== the first named instance"
xdotool windowfocus --sync "$features" key alt+n Down
sleep 0.3
copied=$(clipboard_after alt+v)
echo "clipboard: $copied"
[ "$copied" = 'font-variation-settings: "wght" 100;' ] || fail "the clipboard holds '$copied'"
import -window "$features" "$workdir/thin.png"
changed=$(compare -metric AE "$workdir/before.png" "$workdir/thin.png" null: 2>&1 || true)
echo "pixels changed by the instance: $changed"
[ "${changed%% *}" != 0 ] || fail "the window looks the same with the Thin instance"

echo "== the feature settings, and back to the defaults"
copied=$(clipboard_after alt+c)
echo "clipboard: $copied"
[ "$copied" = "font-feature-settings: normal;" ] || fail "the clipboard holds '$copied'"
xdotool windowfocus --sync "$features" key alt+d
copied=$(clipboard_after alt+v)
echo "clipboard: $copied"
[ "$copied" = "font-variation-settings: normal;" ] || fail "the clipboard holds '$copied' after Defaults"

xdotool windowfocus --sync "$main" key ctrl+q
wait_for_exit
echo "PASS"
