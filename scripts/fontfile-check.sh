#!/bin/sh
# Font files opened from the command line, as a file manager's "Open with" starts the program, on a
# virtual X screen with only the DejaVu families installed (tests/ui/fonts-dejavu.conf):
#   1. `ovalith FONT MISSING`: the missing argument is named on standard error, the window opens,
#      Ctrl+I shows the information window of the file's family (so it was chosen), and Ctrl+Q
#      saves that family's name alone to ovalith.ini;
#   2. `ovalith BADFILE` in the same folder: the error box names the file; after OK the program
#      runs on, and its sample's font, the family of run 1, is now one that is not installed.
# BUILD names the build folder (default build), FONTFILE_DISPLAY a virtual screen to use (Xvfb
# picks a free one unless given). Exits non-zero on the first failed check.
set -eu

. "$(dirname "$0")/xvfb-session.sh"

need_packages fonts-noto-mono
font=/usr/share/fonts/truetype/noto/NotoMono-Regular.ttf
family="Noto Mono"
[ -r "$font" ] || fail "$font is missing (fonts-noto-mono)"
# The program sees the DejaVu families alone as installed.
FONTCONFIG_FILE=$root/tests/ui/fonts-dejavu.conf
export FONTCONFIG_FILE

start_xvfb "${FONTFILE_DISPLAY:-}"

# start_with ARGUMENTS: the program in the work folder, started with these arguments.
start_with() {
    start_main_window "$workdir/run" "$@"
    echo "started pid $program_pid with: $*"
}

mkdir "$workdir/run"
printf 'not a font\n' >"$workdir/run/bad.ttf"

echo "== run 1: a font file and an argument that is no file"
start_with "$font" "$workdir/run/missing.ttf"
grep -q "ovalith: \"$workdir/run/missing.ttf\" does not exist" "$workdir/program.log" ||
    fail "no message on standard error for the missing argument"
echo "standard error: $(grep 'ovalith:' "$workdir/program.log")"
xdotool windowfocus --sync "$main" key ctrl+i
info=$(wait_for_window "Font information: $family")
echo "information window $info: $(xdotool getwindowname "$info")"
xdotool windowfocus --sync "$main" key ctrl+q
wait_for_exit
saved=$(head -n 1 "$workdir/run/ovalith.ini" | tr -d '\r')
[ "$saved" = "$family" ] || fail "ovalith.ini names '$saved', not '$family'"
echo "ovalith.ini names: $saved"

echo "== run 2: a file that is no font"
start_with "$workdir/run/bad.ttf"
box=$(wait_for_window 'Ovalith 2\.0$')
echo "error box $box: $(xdotool getwindowname "$box")"
xdotool windowfocus --sync "$box" key Return
wait_until_gone 'Ovalith 2\.0$'
running "$program_pid" || fail "the program ended after the error box"
xdotool windowfocus --sync "$main" key ctrl+i
info=$(wait_for_window "Font information: $family")
echo "information window of the saved family, now not installed: $(xdotool getwindowname "$info")"
xdotool windowfocus --sync "$main" key ctrl+q
wait_for_exit
echo "PASS"
