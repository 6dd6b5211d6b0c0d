#!/bin/sh
# Font files that change under the running program, on a virtual X screen with only the DejaVu
# families installed (tests/ui/fonts-dejavu.conf): `ovalith COPY` with a copy of a font that is not
# installed, then the copy is cut to half, to 1 kB and to nothing, and finally deleted; after each
# change text is typed into the sample box at a new size, which needs glyphs the program has not
# drawn yet. The program must run on through all of it and quit normally.
# BUILD names the build folder (default build). Exits non-zero on the first failed check.
set -eu

. "$(dirname "$0")/xvfb-session.sh"

need_packages fonts-noto-mono
font=/usr/share/fonts/truetype/noto/NotoMono-Regular.ttf
[ -r "$font" ] || fail "$font is missing (fonts-noto-mono)"
fonts_conf=$root/tests/ui/fonts-dejavu.conf

start_xvfb "${SHRINKING_FONT_DISPLAY:-:162}"

mkdir "$workdir/run"
copy=$workdir/run/shrinking.ttf
cp "$font" "$copy"
printf 'DejaVu Sans\r\n20\r\nclBlack\r\nclWhite\r\nEnter text here / Hier Text eingeben\r\n' >"$workdir/run/ovalith.ini"
(cd "$workdir/run" && exec env QT_QPA_PLATFORM=xcb FONTCONFIG_FILE="$fonts_conf" "$program" "$copy") \
    >"$workdir/program.log" 2>&1 &
program_pid=$!
main=$(wait_for_window 'Ovalith \(Version')
sleep 1
eval "$(xdotool getwindowgeometry --shell "$main")"
menu=$((HEIGHT - 481))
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
    sleep 0.5
    if ! kill -0 "$program_pid" 2>/dev/null; then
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
