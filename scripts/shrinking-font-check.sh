#!/bin/sh
# Font files that change under the running program, on a virtual X screen with only the DejaVu
# families installed (tests/ui/fonts-dejavu.conf): `ovalith COPY` with a copy of a font that is not
# installed, then the copy is cut to half, to 1 kB and to nothing, and finally deleted; after each
# change a line is typed into the sample box and the size slider moved, which needs glyphs the
# program has not drawn yet. The program must run on through all of it and quit normally.
# BUILD names the build folder (default build), SHRINKING_FONT_DISPLAY a virtual screen to use
# (Xvfb picks a free one unless given). Exits non-zero on the first failed check.
set -eu

. "$(dirname "$0")/xvfb-session.sh"

need_packages fonts-noto-mono
font=/usr/share/fonts/truetype/noto/NotoMono-Regular.ttf
[ -r "$font" ] || fail "$font is missing (fonts-noto-mono)"
# The program sees the DejaVu families alone as installed.
FONTCONFIG_FILE=$root/tests/ui/fonts-dejavu.conf
export FONTCONFIG_FILE

start_xvfb "${SHRINKING_FONT_DISPLAY:-}"

mkdir "$workdir/run"
copy=$workdir/run/shrinking.ttf
cp "$font" "$copy"
printf 'DejaVu Sans\r\n20\r\nclBlack\r\nclWhite\r\nEnter text here / Hier Text eingeben\r\n' >"$workdir/run/ovalith.ini"
start_main_window "$workdir/run" "$copy"
echo "started pid $program_pid with the copy of $font"

# type_after CHANGE: a line typed into the sample box, then the size slider clicked and moved on
# with its keys. A program that crashed takes its window along, which xdotool then reports.
type_after() {
    {
        click 300 100 &&
            xdotool key --window "$main" ctrl+End &&
            xdotool type --window "$main" --delay 20 " The quick brown fox 0123456789 $1" &&
            click 680 38 &&
            xdotool key --window "$main" Right Right Right
    } 2>/dev/null || true
    # Nothing on the screen tells that the glyphs were drawn, and a crash takes a moment to end it.
    sleep 0.5
    if ! running "$program_pid"; then
        status=0
        wait "$program_pid" || status=$?
        program_pid=
        fail "the program ended with status $status after the file was $1"
    fi
    echo "after the file was $1: running"
}

truncate -s "$(($(stat -c %s "$copy") / 2))" "$copy"
type_after "cut to half"
truncate -s 1024 "$copy"
type_after "cut to 1 kB"
truncate -s 0 "$copy"
type_after "cut to nothing"
rm "$copy"
type_after "deleted"

xdotool windowfocus --sync "$main" key ctrl+q
wait_for_exit
echo "quit normally; ovalith.ini names: $(head -n 1 "$workdir/run/ovalith.ini" | tr -d '\r')"
