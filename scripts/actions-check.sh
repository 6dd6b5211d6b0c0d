#!/bin/sh
# Drives the File menu's commands that act on a font in the built program on a virtual X screen,
# with the real file dialogs (Qt's own), and checks that:
# - Ctrl+O opens the "Open font file" dialog, and a font file typed there joins the program as a
#   dropped one does (the export below is of its family);
# - File ▸ Install for me copies it into the user's font folder, where fontconfig then finds it;
# - File ▸ Export specimen… writes a PDF with the opened font embedded and the sample's text, and
#   an SVG drawing, through the save dialog.
# Only the DejaVu families and the user's font folder count as installed. The user's folders are
# temporary. Run from anywhere; BUILD names the build folder (default build), CHECK_DISPLAY the X
# display (default :190).
set -eu
. "$(dirname "$0")/xvfb-session.sh"

need_packages poppler-utils fontconfig fonts-noto-mono fonts-dejavu-core
font=/usr/share/fonts/truetype/noto/NotoMono-Regular.ttf
[ -f "$font" ] || fail "no font file at $font"

other_windows() {
    for id in $(xdotool search --all --onlyvisible --pid "$program_pid" --name '' 2>/dev/null); do
        [ "$id" = "$main" ] && continue
        size=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
        set -- $size
        [ "${1:-0}" -gt 50 ] && [ "${2:-0}" -gt 50 ] && echo "$id"
    done
    return 0
}

# wait_for_dialog TITLE: prints the id of the shown window of the program with that title.
wait_for_dialog() {
    tries=0
    while :; do
        for id in $(other_windows); do
            case $(xdotool getwindowname "$id") in "$1"*) echo "$id" && return 0 ;; esac
        done
        tries=$((tries + 1))
        [ $tries -le 50 ] && kill -0 "$program_pid" 2>/dev/null || fail "no window '$1' appeared"
        sleep 0.1
    done
}

wait_for_no_windows() {
    tries=0
    while [ -n "$(other_windows)" ]; do
        tries=$((tries + 1))
        [ $tries -le 50 ] || fail "a window stayed open: $(for id in $(other_windows); do xdotool getwindowname "$id"; done)"
        sleep 0.1
    done
}

# Keys go to the window that has the keyboard focus; there is no window manager to give it.
press() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.3
    shift
    xdotool key "$@"
}

# type_name DIALOG NAME: replaces the name in a file dialog and presses Enter.
type_name() {
    press "$1" End shift+Home
    xdotool type --delay 30 "$2"
    sleep 0.5
    xdotool key Return
}

# file_menu KEY: the File menu opened from the keyboard and its item with that mnemonic chosen.
file_menu() {
    press "$main" alt+f
    sleep 0.5
    xdotool key "$1"
}

# wait_for_file PATH: waits until the program has written it.
wait_for_file() {
    tries=0
    until [ -s "$1" ]; do
        tries=$((tries + 1))
        [ $tries -le 100 ] || fail "$1 was not written"
        sleep 0.1
    done
}

home=$workdir/home
mkdir -p "$home" "$workdir/start" "$workdir/fonts-in"
cp "$font" "$workdir/fonts-in/"
cat >"$workdir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>$home/data/fonts</dir>
  <cachedir>$home/cache/fontconfig</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$workdir/fonts.conf" HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
[ -z "$(fc-list 'Noto Mono')" ] || fail "Noto Mono counts as installed before the check"
unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION

start_xvfb "${CHECK_DISPLAY:-:190}"
start_main_window "$workdir/start"

press "$main" ctrl+o
dialog=$(wait_for_dialog "Open font file")
echo "Ctrl+O: dialog '$(xdotool getwindowname "$dialog")'"
type_name "$dialog" "$workdir/fonts-in/NotoMono-Regular.ttf"
wait_for_no_windows
echo "  NotoMono-Regular.ttf opened"

file_menu n
tries=0
until fc-list 'Noto Mono' file | grep -q "$home/data/fonts/NotoMono-Regular.ttf"; do
    tries=$((tries + 1))
    [ $tries -le 100 ] || fail "Install for me: fontconfig does not list $home/data/fonts/NotoMono-Regular.ttf"
    sleep 0.1
done
cmp -s "$font" "$home/data/fonts/NotoMono-Regular.ttf" || fail "the installed copy differs from the font file"
echo "Install for me: $(fc-list 'Noto Mono' file family | sed "s|$home|~|")"

file_menu e
dialog=$(wait_for_dialog "Export specimen")
echo "Export specimen: dialog '$(xdotool getwindowname "$dialog")'"
type_name "$dialog" "$workdir/specimen"
wait_for_no_windows
wait_for_file "$workdir/specimen.pdf"
sleep 0.5
pdffonts "$workdir/specimen.pdf" | grep -q 'NotoMono.* yes ' || fail "the PDF does not embed Noto Mono: $(pdffonts "$workdir/specimen.pdf")"
pdftotext "$workdir/specimen.pdf" - | grep -q 'Enter text here' || fail "the PDF lacks the sample text"
echo "  \"specimen\" written as specimen.pdf, $(pdfinfo "$workdir/specimen.pdf" | sed -n 's/^Pages: *//p') pages, fonts: $(pdffonts "$workdir/specimen.pdf" | awk 'NR > 2 { printf "%s%s (emb %s)", sep, $1, $(NF-4); sep=", " }')"

file_menu e
dialog=$(wait_for_dialog "Export specimen")
type_name "$dialog" "$workdir/specimen.svg"
wait_for_no_windows
wait_for_file "$workdir/specimen.svg"
sleep 0.5
grep -q '<path' "$workdir/specimen.svg" && ! grep -q '<text' "$workdir/specimen.svg" || fail "the SVG does not hold the text as outlines"
echo "  \"specimen.svg\" written, $(wc -c <"$workdir/specimen.svg") bytes, text as outlines"

press "$main" ctrl+q
wait_for_exit
echo "actions check passed"
