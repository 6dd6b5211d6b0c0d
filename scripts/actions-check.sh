#!/bin/sh
# Drives the File menu's commands that act on a font in the built program on a virtual X screen,
# with the real file dialogs (Qt's own), and checks that:
# - Ctrl+O opens the "Open font file" dialog, and a font file typed there joins the program as a
#   dropped one does (the specimens below are of its family);
# - File ▸ Install for me copies it into the user's font folder, where fontconfig then finds it;
# - File ▸ Export specimen… writes, through the save dialog, a PDF ("specimen" typed, the suffix
#   added) with the opened font embedded and the sample's text, and an SVG drawing whose text is
#   outlines.
# Only the DejaVu families and the user's font folder count as installed; the user's folders are
# temporary. Run from anywhere; BUILD names the build folder (default build), CHECK_DISPLAY the X
# display (default :190).
set -eu
. "$(dirname "$0")/xvfb-session.sh"

need_packages poppler-utils fontconfig fonts-noto-mono fonts-dejavu-core
font=/usr/share/fonts/truetype/noto/NotoMono-Regular.ttf
[ -f "$font" ] || fail "no font file at $font"

# The program's shown windows other than the main window, larger than one-pixel helper windows.
other_windows() {
    for id in $(xdotool search --all --onlyvisible --pid "$program_pid" --name '' 2>/dev/null); do
        [ "$id" = "$main" ] && continue
        size=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
        width=${size%% *}
        height=${size##* }
        if [ "${width:-0}" -gt 50 ] && [ "${height:-0}" -gt 50 ]; then echo "$id"; fi
    done
    return 0
}
some_window() { [ -n "$(other_windows)" ]; }
no_other_window() { [ -z "$(other_windows)" ]; }

# Keys go to the window that has the keyboard focus; there is no window manager to give it.
press() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    shift
    xdotool key "$@"
}

# type_name DIALOG NAME: replaces the name in a file dialog and presses Enter.
type_name() {
    press "$1" End shift+Home
    xdotool type --delay 30 "$2"
    # Let the dialog's completion settle, or Enter may only close its list.
    sleep 0.5
    xdotool key Return
}

# file_menu KEY: the File menu opened from the keyboard, and its item with that mnemonic chosen.
# Without a window manager, Qt hands the keyboard focus back itself when a dialog closes, and once in
# a while that comes after ours and the Alt+F goes nowhere (the program never sees the key); so the
# menu is asked for again, up to three times, each after a fresh focus.
file_menu() {
    attempt=1
    press "$main" alt+f
    until WAIT_SECONDS=5 wait_for_quietly some_window; do
        [ $attempt -lt 3 ] || fail "the File menu did not open after $attempt tries of Alt+F"
        attempt=$((attempt + 1))
        echo "  (the File menu did not open; Alt+F again)"
        press "$main" Escape
        press "$main" alt+f
    done
    xdotool key "$1"
}

# wait_for_quietly COMMAND...: as wait_for, but returns 1 instead of failing.
wait_for_quietly() {
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ $tries -le $((${WAIT_SECONDS:-20} * 10)) ] || return 1
        sleep 0.1
    done
}

has_contents() { [ -s "$1" ]; }
fontconfig_lists() { fc-list "$1" file | grep -q "$2"; }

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
FONTCONFIG_FILE=$workdir/fonts.conf HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export FONTCONFIG_FILE HOME XDG_DATA_HOME XDG_CACHE_HOME
[ -z "$(fc-list 'Noto Mono')" ] || fail "Noto Mono counts as installed before the check"
unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION

start_xvfb "${CHECK_DISPLAY:-:190}"
start_main_window "$workdir/start"

press "$main" ctrl+o
dialog=$(wait_for_window "Open font file")
echo "Ctrl+O: dialog '$(xdotool getwindowname "$dialog")'"
type_name "$dialog" "$workdir/fonts-in/NotoMono-Regular.ttf"
wait_until_gone "Open font file"
echo "  NotoMono-Regular.ttf opened"

installed=$home/data/fonts/NotoMono-Regular.ttf
file_menu n
wait_for "fontconfig listing $installed" fontconfig_lists 'Noto Mono' "$installed"
cmp -s "$font" "$installed" || fail "the installed copy differs from the font file"
echo "Install for me: $(fc-list 'Noto Mono' file family | sed "s|$home|~|")"

file_menu e
dialog=$(wait_for_window "Export specimen")
echo "Export specimen: dialog '$(xdotool getwindowname "$dialog")'"
type_name "$dialog" "$workdir/specimen"
wait_for "specimen.pdf" has_contents "$workdir/specimen.pdf"
wait_for "the dialogs closing" no_other_window
# The file is renamed into place whole, so once it is there it is complete.
pdffonts "$workdir/specimen.pdf" | grep -q 'NotoMono.* yes ' ||
    fail "the PDF does not embed Noto Mono: $(pdffonts "$workdir/specimen.pdf")"
pdftotext "$workdir/specimen.pdf" - | grep -q 'Enter text here' || fail "the PDF lacks the sample text"
fonts=$(pdffonts "$workdir/specimen.pdf" | awk 'NR > 2 { printf "%s%s (embedded %s)", sep, $1, $(NF-4); sep=", " }')
echo "  \"specimen\" written as specimen.pdf, $(pdfinfo "$workdir/specimen.pdf" | sed -n 's/^Pages: *//p') pages, fonts: $fonts"

file_menu e
dialog=$(wait_for_window "Export specimen")
type_name "$dialog" "$workdir/specimen.svg"
wait_for "specimen.svg" has_contents "$workdir/specimen.svg"
wait_for "the dialogs closing" no_other_window
grep -q '<path' "$workdir/specimen.svg" || fail "the SVG holds no outlines"
if grep -q '<text' "$workdir/specimen.svg"; then fail "the SVG holds text elements"; fi
echo "  \"specimen.svg\" written, $(wc -c <"$workdir/specimen.svg") bytes, the text as outlines"

press "$main" ctrl+q
wait_for_exit
echo "actions check passed"
