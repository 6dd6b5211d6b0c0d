# shellcheck shell=sh
# Sourced by the scripts that drive the built program on a virtual X screen. Sets root, build,
# program and workdir, removes what it started on exit, and offers fail, skip, need_packages,
# need_commands, running, start_xvfb, start_metacity, start_program, start_main_window, wait_for,
# wait_for_window, wait_for_paint, wait_until_gone, click and wait_for_exit. BUILD names the build
# folder (default build).
#
# A window check is a script scripts/NAME-check.sh that sources this file. Each one is also the
# CTest test xvfb_NAME (label xvfb, tests/xvfb/CMakeLists.txt), which the next build finds and
# make test runs after the headless tests; it stays runnable by hand. Its exit status says how it
# went:
#   0   every check passed;
#   1   a check failed (fail REASON), or the program is not built;
#   77  the check cannot run here (skip REASON, which prints "SKIP: NAME-check.sh: REASON"): a
#       command or package it needs is missing (need_commands, need_packages). CTest counts it as
#       skipped (SKIP_RETURN_CODE), and make test prints the reason after the checks.
# Under CTest (OVALITH_CHECK_IN_CTEST=1) every check gets a display of its own that Xvfb picks
# free (-displayfd), whatever display the check asks for, so checks run side by side; packages
# are not installed then but named in the skip: make test installs them (TEST_PACKAGES).
# Wait for a condition (wait_for, wait_for_window, wait_for_paint, wait_until_gone, wait_for_exit)
# rather than sleep; a fixed pause is only for what nothing on the screen or in a file shows.

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
program=$build/app/ovalith
[ -x "$program" ] || {
    echo "FAIL: no program at $program; build it first" >&2
    exit 1
}

workdir=$(mktemp -d)
# Settings, caches and recent files of the program and its dialogs stay in the work folder.
XDG_CONFIG_HOME=$workdir/config XDG_CACHE_HOME=$workdir/cache XDG_DATA_HOME=$workdir/data
export XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
xvfb_pid=
program_pid=
wm_pid=
cleanup() {
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 2' HUP INT PIPE TERM

# running PID: whether the process runs; one that ended and was not waited for yet does not.
running() {
    [ -r "/proc/$1/stat" ] && [ "$(sed 's/^.*) \(.\).*$/\1/' "/proc/$1/stat" 2>/dev/null)" != Z ]
}

# skip REASON: ends the check as skipped, not failed.
skip() {
    echo "SKIP: ${0##*/}: $*"
    exit 77
}

# FAIL_SCREENSHOT=path keeps a picture of the screen at the moment a step failed.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "${FAIL_SCREENSHOT:-}" ]; then import -window root "$FAIL_SCREENSHOT" 2>/dev/null || true; fi
    if [ -f "$workdir/program.log" ]; then sed 's/^/  program: /' "$workdir/program.log" >&2; fi
    if [ -n "$xvfb_pid" ] && ! running "$xvfb_pid"; then
        echo "  Xvfb had ended:" >&2
        sed 's/^/  xvfb: /' "$workdir/xvfb.log" >&2
    fi
    exit 1
}

# need_commands "COMMAND PACKAGE"...: skips the check when a command it needs is missing, naming
# the Debian package that has it.
need_commands() {
    for pair in "$@"; do
        command -v "${pair%% *}" >/dev/null 2>&1 || skip "needs ${pair%% *} (package ${pair#* })"
    done
}

# need_packages PACKAGE...: the Debian packages a check needs. By hand, those not installed yet are
# installed (apt-get, as root or through sudo); under CTest, or where nothing can install them,
# the check is skipped with their names.
need_packages() {
    missing=
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    [ -z "${OVALITH_CHECK_IN_CTEST:-}" ] ||
        skip "needs$missing, not installed (make test installs them)"
    sudo_if_needed=
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 || skip "needs$missing; install them as root (apt-get install$missing)"
        sudo_if_needed=sudo
    fi
    echo "installing$missing"
    # shellcheck disable=SC2086 # one word per package
    $sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null ||
        fail "could not install$missing"
}

# wait_for DESCRIPTION COMMAND...: runs the command until it succeeds, for up to WAIT_SECONDS
# (default 20), and fails naming what did not come.
wait_for() {
    description=$1
    shift
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ $tries -le $((${WAIT_SECONDS:-20} * 10)) ] || fail "$description did not happen in ${WAIT_SECONDS:-20} s"
        sleep 0.1
    done
}

# start_xvfb [DISPLAY]: a black 1024 × 768 screen at 96 dpi, ready when this returns, with DISPLAY set to
# it. Without a display, or under CTest, Xvfb picks a free one itself. It is not reset when its last
# client leaves (the program between two runs), which would refuse the next one for a moment.
start_xvfb() {
    need_commands "Xvfb xvfb" "xdotool xdotool" "xdpyinfo x11-utils"
    if [ -n "${1:-}" ] && [ -z "${OVALITH_CHECK_IN_CTEST:-}" ]; then
        Xvfb "$1" -screen 0 1024x768x24 -dpi 96 -br -noreset -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
        xvfb_pid=$!
        DISPLAY=$1
        export DISPLAY
        wait_for "Xvfb on $1" xdpyinfo_answers
    else
        # Xvfb writes the display's number to descriptor 3 once it takes connections.
        Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -br -noreset -nolisten tcp 3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
        xvfb_pid=$!
        wait_for "Xvfb's start" xvfb_has_display
        DISPLAY=:$(cat "$workdir/display")
        export DISPLAY
    fi
    echo "virtual screen $DISPLAY"
}

xdpyinfo_answers() {
    running "$xvfb_pid" || fail "Xvfb ended: $(cat "$workdir/xvfb.log")"
    xdpyinfo >/dev/null 2>&1
}

xvfb_has_display() {
    running "$xvfb_pid" || fail "Xvfb ended: $(cat "$workdir/xvfb.log")"
    grep -q '^[0-9][0-9]*$' "$workdir/display" 2>/dev/null
}

# start_metacity: metacity managing the screen, ready once it has announced itself on the root
# window; its compositor is on, as it is by default. Its settings stay in memory, so it reads none
# of the user's and writes none.
start_metacity() {
    need_commands "metacity metacity" "xprop x11-utils"
    GSETTINGS_BACKEND=memory metacity --sm-disable >"$workdir/metacity.log" 2>&1 &
    wm_pid=$!
    wait_for "metacity's start" metacity_manages
}

metacity_manages() {
    running "$wm_pid" || fail "metacity ended: $(cat "$workdir/metacity.log")"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# start_program FOLDER [ARGUMENT...]: the program started in that folder with the arguments, its
# output in workdir/program.log. It prints a "startup" line there once it has painted its main
# window (see has_painted).
start_program() {
    folder=$1
    shift
    (cd "$folder" && exec env QT_QPA_PLATFORM=xcb OVALITH_BENCH_TRACE=1 "$program" "$@") >"$workdir/program.log" 2>&1 &
    program_pid=$!
}

# has_painted: whether the program's main window has had its first paint.
has_painted() { grep -q '^startup ' "$workdir/program.log" 2>/dev/null; }

# start_main_window FOLDER [ARGUMENT...]: starts the program in FOLDER and waits for its main
# window to be shown and painted, then focuses it. Sets main (the window's id), X, Y, WIDTH and
# HEIGHT (its geometry) and menu (the height of the menu bar above the designed client area).
start_main_window() {
    start_program "$@"
    main=$(wait_for_window 'Ovalith \(Version')
    wait_for "the main window's first paint" has_painted
    window_geometry "$main"
    menu=$((HEIGHT - 481))
    xdotool windowfocus --sync "$main"
}

# window_geometry WINDOW: sets X, Y, WIDTH and HEIGHT to the window's geometry.
window_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
}

# program_window PATTERN: prints the id of the program's shown window whose title starts with the
# pattern, or nothing. --all, since xdotool joins --pid and --name with "or" otherwise.
program_window() {
    xdotool search --all --onlyvisible --pid "$program_pid" --name "^$1" 2>/dev/null | head -n 1
}

# wait_for_window PATTERN: prints the id of the program's shown window whose title starts with
# the pattern, once there is one; fails when the program ends first.
wait_for_window() {
    tries=0
    until found=$(program_window "$1") && [ -n "$found" ]; do
        tries=$((tries + 1))
        running "$program_pid" || fail "the program ended before a window '$1' appeared"
        [ $tries -le $((${WAIT_SECONDS:-20} * 10)) ] || fail "no window '$1' appeared in ${WAIT_SECONDS:-20} s"
        sleep 0.1
    done
    echo "$found"
}

# wait_for_paint WINDOW: waits until the window shows more than one colour, as it does once it has
# painted itself on the black screen (needs import and convert of imagemagick).
wait_for_paint() {
    # import would ask for a window to be clicked instead.
    [ -n "$1" ] || fail "no window to wait for"
    wait_for "window $1 painting itself" window_has_colours "$1"
}

window_has_colours() {
    colours=$(import -window "$1" png:- 2>/dev/null | convert png:- -format %k info: 2>/dev/null) || return 1
    [ "${colours:-0}" -gt 1 ]
}

# wait_until_gone PATTERN: waits until no shown window of the program has a title starting with it.
wait_until_gone() {
    wait_for "the window '$1' closing" no_window "$1"
}

no_window() { [ -z "$(program_window "$1")" ]; }

# click X Y: a left click at a point of the main window's client area, with main set to the main
# window and menu to the height of its menu bar, which sits above the client area. X delivers the
# program its input in order, so keys sent after the click reach it after the click.
click() {
    xdotool mousemove --window "$main" "$1" $(($2 + menu)) click 1
}

# wait_for_exit: waits for the program to end by itself and fails unless it ended with status 0.
wait_for_exit() {
    wait_for "the program's end" program_ended
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ $status -eq 0 ] || fail "the program ended with status $status"
}

program_ended() { ! running "$program_pid"; }
