#!/bin/sh
# The desktop closes the main window: runs the built program on a virtual X screen under metacity
# and closes its main window, after a typed character made the sample differ from the automatic
# settings file, once with Alt+F4 and once with the close request a task bar's Close sends
# (_NET_CLOSE_WINDOW, through wmctrl). Each time the program must end with status 0 and leave
# "ovalith.ini" as it was. Prints what the window manager allows the window and fails unless it
# allows closing, or when it allows minimising, maximising or resizing.
# BUILD names the build folder (default build); CLOSE_CHECK_DISPLAY a virtual screen to use (Xvfb
# picks a free one unless given).
set -eu

. "$(dirname "$0")/xvfb-session.sh"

need_commands "wmctrl wmctrl"

# is_active WINDOW: whether the window manager has made the window the active one; asks it to
# once in a while, as its first answer to the new window may have come before the window was
# mapped.
is_active() {
    active_tries=$((active_tries + 1))
    [ $((active_tries % 10)) -eq 1 ] && wmctrl -i -a "$1"
    [ "$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed 's/.*# //')" = "$(printf '0x%x' "$1")" ]
}

# ended_within TENTHS: whether the program ended within so many tenths of a second.
ended_within() {
    tries=0
    while running "$program_pid"; do
        tries=$((tries + 1))
        [ $tries -le "$1" ] || return 1
        sleep 0.1
    done
    return 0
}

# Alt held as a key of its own, as a person presses it: metacity takes the combination from its
# key grab only then, and nothing shows when it has seen the Alt key, hence the pauses. A press
# that comes while metacity still settles the new window is lost, so another follows while the
# program still runs.
press_alt_f4() {
    for attempt in 1 2 3; do
        xdotool keydown Alt_L
        sleep 0.1
        xdotool key F4
        sleep 0.1
        xdotool keyup Alt_L
        ended_within 20 && return 0
        echo "  Alt+F4 press $attempt: the program still runs"
    done
    return 1
}

sample='DejaVu Sans\r\n12\r\nclBlack\r\nclWhite\r\nSample\r\n'

# check_close WAY: starts the program, changes the sample and closes the main window that way.
check_close() {
    folder=$workdir/$1
    mkdir -p "$folder"
    # shellcheck disable=SC2059
    printf "$sample" >"$folder/ovalith.ini"
    cp "$folder/ovalith.ini" "$workdir/expected.ini"
    start_main_window "$folder"
    active_tries=0
    wait_for "the main window's activation" is_active "$main"
    echo "[$1]"
    actions=$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS | sed 's/.*= //; s/_NET_WM_ACTION_//g')
    echo "  _NET_WM_ALLOWED_ACTIONS = $actions"
    echo "  _MOTIF_WM_HINTS         = $(xprop -id "$main" _MOTIF_WM_HINTS | sed 's/.*= //')"
    case ", $actions," in *", CLOSE,"*) ;; *) fail "[$1] the window manager offers no close command" ;; esac
    for action in MINIMIZE MAXIMIZE_HORZ RESIZE; do
        case ", $actions," in *", $action,"*) fail "[$1] the window manager allows $action" ;; esac
    done

    # A typed character changes the sample text, which Quit would save.
    click 150 80
    xdotool type x
    case $1 in
    alt-f4) press_alt_f4 || fail "[alt-f4] Alt+F4 did not close the main window" ;;
    close-request)
        wmctrl -i -c "$main"
        ended_within 50 || fail "[close-request] the close request did not close the main window"
        ;;
    esac
    wait_for_exit
    cmp -s "$folder/ovalith.ini" "$workdir/expected.ini" || fail "[$1] closing wrote the automatic settings file"
    echo "  closed: the program ended with status 0, ovalith.ini left as it was"
}

start_xvfb "${CLOSE_CHECK_DISPLAY:-}"
start_metacity
check_close alt-f4
check_close close-request
echo "the desktop closes the main window without the automatic save"
