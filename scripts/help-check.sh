#!/bin/sh
# The help command against hostile help files, on a virtual X screen: starts the built program in
# a folder whose ov.hlp would keep the rich-text engine busy for minutes, in one whose ov.hlp names
# pipes as pictures and style sheets (opening one for reading would wait for a writer), and in one
# without an ov.hlp (the program's own page), presses F1 in each as a user would, and prints how
# long the error box or the help window took to appear. Fails when one does not appear within ten
# seconds (a page that is laid out takes minutes; a loaded machine may take a few seconds for
# the box), when the program stops answering, or when anything opened a pipe.
# BUILD names the build folder (default build); HELP_CHECK_DISPLAY a virtual screen to use (Xvfb
# picks a free one unless given).
set -eu

. "$(dirname "$0")/xvfb-session.sh"
need_commands "python3 python3"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

keys_to() {
    window=$1
    shift
    xdotool windowfocus --sync "$window"
    xdotool key --delay 30 "$@"
}

# A pipe is open for reading when a writer may open it without waiting.
pipe_opened() {
    python3 -c 'import os, sys
try:
    os.close(os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK))
except OSError:
    sys.exit(1)' "$1"
}

# press_f1 FOLDER WINDOW [CHECK]: the program started in FOLDER, F1 pressed in its main window;
# sets elapsed to the milliseconds until the window whose title matches WINDOW appeared, runs CHECK while it
# is shown, closes an error box with Return and quits the program.
press_f1() {
    start_main_window "$1"
    started=$(now_ms)
    keys_to "$main" F1
    shown=$(wait_for_window "$2")
    elapsed=$(($(now_ms) - started))
    [ $elapsed -le 10000 ] || fail "'$2' took $elapsed ms to appear"
    wait_for_paint "$shown"
    [ -z "${3:-}" ] || "$3"
    case $2 in *Help) ;; *) keys_to "$shown" Return && wait_until_gone "$2" ;; esac
    xdotool search --all --onlyvisible --pid "$program_pid" --name '^Ovalith \(Version' >/dev/null ||
        fail "the main window is gone"
    keys_to "$main" ctrl+q
    wait_for_exit
}

start_xvfb "${HELP_CHECK_DISPLAY:-}"

mkdir -p "$workdir/tables" "$workdir/pipes/help" "$workdir/pipes/outside" "$workdir/own"
python3 -c 'import sys; sys.stdout.write("<table><tr><td>" * 25 + "x" + "</td></tr></table>" * 25)' \
    >"$workdir/tables/ov.hlp"
mkfifo "$workdir/pipes/help/pipe.png" "$workdir/pipes/help/pipe.css" "$workdir/pipes/outside/pipe.png"
cat >"$workdir/pipes/help/ov.hlp" <<PAGE
<html><head><link rel="stylesheet" href="pipe.css"></head>
<body background="../outside/pipe.png"><h1>Pipes</h1>
<p><img src="pipe.png"><img src="../outside/pipe.png"><img src="$workdir/pipes/outside/pipe.png"></p>
</body></html>
PAGE

press_f1 "$workdir/tables" 'Ovalith 2\.0$'
echo "25 nested tables ($(wc -c <"$workdir/tables/ov.hlp") bytes): error box after $elapsed ms"
no_pipe_opened() {
    for pipe in "$workdir/pipes/help/pipe.png" "$workdir/pipes/help/pipe.css" "$workdir/pipes/outside/pipe.png"; do
        ! pipe_opened "$pipe" || fail "$pipe was opened"
    done
}
press_f1 "$workdir/pipes/help" 'Ovalith 2\.0 Help' no_pipe_opened
echo "a page naming pipes: help window after $elapsed ms, no pipe opened"
press_f1 "$workdir/own" 'Ovalith 2\.0 Help'
echo "the program's own page: help window after $elapsed ms"
echo "help check passed"
