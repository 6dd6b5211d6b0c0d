#!/bin/sh
# The program's texts on the desktop's colours, measured on a virtual X screen: runs the built
# program with Qt's own light palette and with the dark "darker" scheme of the qt6ct platform theme
# (Fusion style), opens the statistics window, the about box and the comparison window as a user
# would, and measures in the screen's pixels the contrast of texts against their backgrounds: the
# four style boxes, the labels, two of the statistics boxes and the about text. Fails when a text
# has less than 4.5:1 or when qt6ct is not installed. Pictures go to THEME_CHECK_SHOTS (default
# BUILD/theme-check). BUILD names the build folder (default build); THEME_CHECK_DISPLAY a virtual
# screen to use (Xvfb picks a free one unless given).
set -eu

. "$(dirname "$0")/xvfb-session.sh"
need_commands "import imagemagick" "convert imagemagick"

shots=${THEME_CHECK_SHOTS:-$build/theme-check}
mkdir -p "$shots"
need_packages qt6ct
scheme=/usr/share/qt6ct/colors/darker.conf
[ -f "$scheme" ] || fail "qt6ct's colour schemes are not installed (apt-get install qt6ct)"
failures=0

# contrast PICTURE NAME X Y WIDTH HEIGHT: the region's most frequent colour is taken as the
# background and the colour farthest from it in luminance as the text; prints both and their
# contrast ratio, and counts a failure below 4.5:1.
contrast() {
    convert "$1" -crop "$5x$6+$3+$4" +repage -format %c histogram:info:- |
        sed -n 's/^ *\([0-9]*\): (\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3 \4/p' |
        awk -v name="$2" '
            function channel(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
            function luminance(r, g, b) { return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b) }
            { count[NR] = $1; r[NR] = $2; g[NR] = $3; b[NR] = $4; l[NR] = luminance($2, $3, $4) }
            END {
                back = 1
                for (i = 2; i <= NR; i++) if (count[i] > count[back]) back = i
                text = back
                for (i = 1; i <= NR; i++) {
                    d = l[i] - l[back]; d = d < 0 ? -d : d
                    e = l[text] - l[back]; e = e < 0 ? -e : e
                    if (d > e) text = i
                }
                hi = l[text] > l[back] ? l[text] : l[back]
                lo = l[text] > l[back] ? l[back] : l[text]
                ratio = (hi + 0.05) / (lo + 0.05)
                printf "  %-28s text #%02X%02X%02X on #%02X%02X%02X  %5.2f:1%s\n", name,
                    r[text], g[text], b[text], r[back], g[back], b[back], ratio, ratio < 4.5 ? "  TOO LOW" : ""
                exit ratio < 4.5
            }' || failures=$((failures + 1))
}

# keys_to WINDOW KEY...: the window gets the input focus first, as there is no window manager.
keys_to() {
    window=$1
    shift
    xdotool windowfocus --sync "$window"
    xdotool key --delay 30 "$@"
}

# session NAME: starts the program, measures its windows and quits it.
session() {
    echo "[$1]"
    start_main_window "$workdir"
    picture=$shots/$1-main.png
    import -window "$main" "$picture"
    # The client area's coordinates, below the menu bar.
    contrast "$picture" "FBoldx \"Bold\"" 631 $((76 + menu)) 42 17
    contrast "$picture" "FItalicx \"Italic\"" 631 $((94 + menu)) 42 17
    contrast "$picture" "FUnderlinex \"Underline\"" 704 $((78 + menu)) 52 17
    contrast "$picture" "FStrikeoutx \"Strikeout\"" 704 $((95 + menu)) 47 17
    contrast "$picture" "Label1 \"Installed fonts:\"" 5 $((201 + menu)) 85 13
    contrast "$picture" "Label3 \"Font-Style:\"" 607 $((60 + menu)) 62 13
    contrast "$picture" "StatusBar1" 4 $((464 + menu)) 200 15

    # Button9, the statistics, shows the default sample's black on white.
    click 737 128
    stats=$(wait_for_window 'Stats')
    wait_for_paint "$stats"
    picture=$shots/$1-stats.png
    import -window "$stats" "$picture"
    contrast "$picture" "Stats Label1" 8 7 79 13
    contrast "$picture" "StatTRGB \"0, 0, 0\"" 12 27 85 17
    contrast "$picture" "StatBHEX \"Hex: #FFFFFF\"" 12 167 85 17
    keys_to "$stats" Escape
    xdotool mousemove --window "$stats" 54 204 click 1
    wait_until_gone 'Stats'

    keys_to "$main" ctrl+a
    about=$(wait_for_window 'About')
    wait_for_paint "$about"
    picture=$shots/$1-about.png
    import -window "$about" "$picture"
    contrast "$picture" "About Memo1" 18 30 277 60
    xdotool mousemove --window "$about" 156 192 click 1
    wait_until_gone 'About'

    # Button10 opens the comparison window.
    click 737 200
    comparison=$(wait_for_window 'Comparison')
    wait_for_paint "$comparison"
    picture=$shots/$1-comparison.png
    import -window "$comparison" "$picture"
    contrast "$picture" "Rem1 \"Not used yet\"" 0 0 200 20

    keys_to "$main" ctrl+q
    wait_for_exit
}

start_xvfb "${THEME_CHECK_DISPLAY:-}"
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
session light

cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<EOF
[Appearance]
color_scheme_path=$scheme
custom_palette=true
style=Fusion
EOF
export QT_QPA_PLATFORMTHEME=qt6ct
session darker

echo "pictures in $shots"
[ $failures -eq 0 ] || fail "$failures texts have less than 4.5:1"
