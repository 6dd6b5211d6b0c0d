# Sourced by the scripts that drive the built program on a virtual X screen. Sets root, build,
# program and workdir, removes what it started on exit, and offers fail, need_packages, start_xvfb,
# start_metacity, start_program, start_main_window, wait_for_window, wait_until_gone, click and
# wait_for_exit. BUILD names the build
# folder (default build).

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
program=$build/app/ovalith
[ -x "$program" ] || { echo "no program at $program; build it first" >&2; exit 1; }

workdir=$(mktemp -d)
xvfb_pid=
program_pid=
wm_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 2' HUP INT PIPE TERM

# need_packages PACKAGE...: installs those of Debian's packages that a check needs and that are not
# installed yet (apt-get, as root or through sudo).
need_packages() {
    missing=
    for package in "$@"; do
        dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    echo "installing$missing"
    sudo_if_needed=
    [ "$(id -u)" -eq 0 ] || sudo_if_needed=sudo
    # shellcheck disable=SC2086
    $sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null ||
        fail "could not install$missing"
}

# FAIL_SCREENSHOT=path keeps a picture of the screen at the moment a step failed.
fail() {
    echo "FAIL: $*" >&2
    [ -n "${FAIL_SCREENSHOT:-}" ] && import -window root "$FAIL_SCREENSHOT" 2>/dev/null || true
    [ -f "$workdir/program.log" ] && sed 's/^/  program: /' "$workdir/program.log" >&2
    exit 1
}

# start_xvfb DISPLAY: a 1024 × 768 screen at 96 dpi, ready when this returns.
start_xvfb() {
    Xvfb "$1" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$1
    tries=0
    until xdpyinfo >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -le 50 ] || fail "Xvfb did not start: $(cat "$workdir/xvfb.log")"
        sleep 0.1
    done
}

# start_program FOLDER: the program started in that folder, its output in workdir/program.log.
start_program() {
    (cd "$1" && exec env QT_QPA_PLATFORM=xcb "$program") >"$workdir/program.log" 2>&1 &
    program_pid=$!
}

# start_main_window FOLDER: starts the program in FOLDER and waits for its main window, then
# focuses it. Sets main (the window's id), X, Y, WIDTH and HEIGHT (its geometry) and menu (the
# height of the menu bar above the designed client area).
start_main_window() {
    start_program "$1"
    main=$(wait_for_window 'Ovalith \(Version')
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$main")"
    menu=$((HEIGHT - 481))
    xdotool windowfocus --sync "$main"
}

# wait_for_window PATTERN: prints the id of the program's shown window whose title starts with
# the pattern. --all, since xdotool joins --pid and --name with "or" otherwise.
wait_for_window() {
    tries=0
    found=
    until found=$(xdotool search --all --onlyvisible --pid "$program_pid" --name "^$1" 2>/dev/null | head -n 1) &&
        [ -n "$found" ]; do
        tries=$((tries + 1))
        [ $tries -le 100 ] && kill -0 "$program_pid" 2>/dev/null || fail "no window '$1' appeared"
        sleep 0.1
    done
    echo "$found"
}

# wait_until_gone PATTERN: waits until no shown window of the program has a title starting with it.
wait_until_gone() {
    tries=0
    while xdotool search --all --onlyvisible --pid "$program_pid" --name "^$1" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -le 100 ] || fail "window '$1' did not close"
        sleep 0.1
    done
}

# click X Y: a left click at a point of the main window's client area, with main set to the main
# window and menu to the height of its menu bar, which sits above the client area.
click() {
    xdotool mousemove --window "$main" "$1" $(($2 + menu)) click 1
    sleep 0.3
}

# wait_for_exit: waits for the program to end by itself and fails unless it ended with status 0.
wait_for_exit() {
    tries=0
    while kill -0 "$program_pid" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -le 50 ] || fail "the program did not end"
        sleep 0.1
    done
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ $status -eq 0 ] || fail "the program ended with status $status"
}

# start_metacity: metacity managing the screen, ready once it has announced itself on the root
# window; its compositor is on, as it is by default. Its settings stay in memory, so it reads
# none of the user's and writes none.
start_metacity() {
    GSETTINGS_BACKEND=memory metacity --sm-disable >"$workdir/metacity.log" 2>&1 &
    wm_pid=$!
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$wm_pid" 2>/dev/null; then
            fail "metacity did not start: $(cat "$workdir/metacity.log")"
        fi
        sleep 0.1
    done
}
