#!/bin/sh
# What the desktop sees of the program's windows, checked on a virtual X screen: runs the built
# program in an English and a German session with Qt's own dialogs, and in a German session with
# the GTK platform theme's dialogs where it is installed, and opens in each, as a user would, the
# comparison window, the statistics window, the about box, the colour dialog, an import's
# confirmation, the Load dialog and the error box of a malformed settings file. Prints for each
# window its native title, owner, type, state and icon sizes, and fails when a title is not exactly the
# designed one, when the colour dialog's title is not in the session's language, or when a
# window other than the main window is not owned by the main window, or when one of the program's
# own windows carries no icon.
# Pictures of the dialogs, to read their button texts, go to DESKTOP_CHECK_SHOTS (default
# BUILD/desktop-check). BUILD names the build folder (default build); DESKTOP_CHECK_DISPLAY a
# virtual screen to use (Xvfb picks a free one unless given).
set -eu

. "$(dirname "$0")/xvfb-session.sh"

shots=${DESKTOP_CHECK_SHOTS:-$build/desktop-check}
mkdir -p "$shots"

main_caption='Ovalith (Version 2 .0)  -  by the Ovalith developers, on the Ovalith project pages'

# Keys for a window, which gets the input focus first: there is no window manager to give it.
keys_to() {
    window=$1
    shift
    xdotool windowfocus --sync "$window"
    xdotool key --delay 30 "$@"
}

# One property's value as xprop prints it, or "none".
property() {
    value=$(LC_ALL=C.UTF-8 xprop -id "$1" -notype "$2" 2>/dev/null | sed -n "s/^$2 *[=:] *//p")
    case $value in
    '' | 'not found.' | *'no such atom'*) echo none ;;
    *) echo "$value" ;;
    esac
}

# report WINDOW TITLE OWNED: prints what the desktop reads off the window and checks that its native
# title is TITLE and, when OWNED is "owned", that it is a dialog of the main window.
report() {
    name=$(property "$1" _NET_WM_NAME)
    owner=$(property "$1" WM_TRANSIENT_FOR)
    type=$(property "$1" _NET_WM_WINDOW_TYPE)
    echo "[$session] $2"
    echo "  _NET_WM_NAME        = $name"
    echo "  WM_TRANSIENT_FOR    = $owner"
    echo "  _NET_WM_WINDOW_TYPE = $type"
    echo "  _NET_WM_STATE       = $(property "$1" _NET_WM_STATE)"
    # The sizes of the icon a window list shows beside the window.
    icons=$(xprop -id "$1" _NET_WM_ICON 2>/dev/null | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | tr '\n' ' ')
    echo "  _NET_WM_ICON sizes  = ${icons:-none}"
    case $2 in
    "$main_caption" | Comparison | Stats | About)
        [ -n "$icons" ] || fail "[$session] '$2' carries no icon"
        ;;
    esac
    [ "$name" = "\"$2\"" ] || fail "[$session] the title is $name, not \"$2\""
    if [ "$3" = owned ]; then
        [ "$owner" = "window id # $main_hex" ] || fail "[$session] '$2' is not owned by the main window $main_hex"
        # Task bars leave out the dialogs a window owns, not its normal windows.
        case $type in
        _NET_WM_WINDOW_TYPE_DIALOG*) ;;
        *) fail "[$session] '$2' is of the type $type, not a dialog" ;;
        esac
    else
        [ "$owner" = none ] || fail "[$session] '$2' is owned by $owner"
    fi
}

shot() {
    import -window "$1" "$shots/$session-$2.png"
    echo "  picture: $shots/$session-$2.png"
}

# A settings file whose size is no number: loading it ends in the error box.
printf 'DejaVu Sans\r\nabc\r\nclBlack\r\nclWhite\r\nSample\r\n' >"$workdir/bad.ovt"

need_commands "xprop x11-utils" "import imagemagick" "qtpaths6 qt6-base-dev-tools"
start_xvfb "${DESKTOP_CHECK_DISPLAY:-}"

# check_session LOCALE COLOUR_DIALOG_TITLE [PLATFORM_THEME]
check_session() {
    session=$1${3:+-$3}
    export LANG="$1" LC_ALL="$1"
    unset LANGUAGE
    if [ -n "${3:-}" ]; then
        export QT_QPA_PLATFORMTHEME="$3"
    else
        unset QT_QPA_PLATFORMTHEME
    fi
    # A folder of its own, since quitting may write the sample there.
    mkdir "$workdir/$session"
    cp "$workdir/bad.ovt" "$workdir/$session/"
    start_main_window "$workdir/$session"
    main_hex=$(printf '0x%x' "$main")
    report "$main" "$main_caption" main
    echo "  WM_CLASS            = $(property "$main" WM_CLASS)"
    echo "  _NET_WM_ICON_NAME   = $(property "$main" _NET_WM_ICON_NAME)"

    # Button10 beside "Comparison:", Button9 beside "Colors:", then Help > About by its shortcut.
    click 737 200
    report "$(wait_for_window Comparison)" Comparison owned
    click 737 128
    stats=$(wait_for_window Stats)
    report "$stats" Stats owned
    keys_to "$main" ctrl+a
    report "$(wait_for_window About)" About owned

    # The Text button opens the platform's colour dialog, cancelled again.
    click 682 148
    dialog=$(wait_for_window "$2")
    wait_for_paint "$dialog"
    report "$dialog" "$2" owned
    shot "$dialog" colour-dialog
    keys_to "$dialog" Escape
    wait_until_gone "$2"

    # Export into slot 1, then Import from it asks first; cancelled.
    click 673 217
    click 727 217
    dialog=$(wait_for_window 'Warning!')
    wait_for_paint "$dialog"
    report "$dialog" 'Warning!' owned
    shot "$dialog" confirm-box
    keys_to "$dialog" Escape
    wait_until_gone 'Warning!'

    # Load a malformed file through the real dialog: its error box follows.
    keys_to "$main" ctrl+l
    dialog=$(wait_for_window 'Load Settings')
    wait_for_paint "$dialog"
    report "$dialog" 'Load Settings' owned
    shot "$dialog" load-dialog
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 20 bad.ovt
    # The dialog completes the name from a folder it reads in the background: nothing shows when
    # that has settled, so Return waits a moment.
    sleep 0.3
    xdotool key Return
    wait_until_gone 'Load Settings'
    dialog=$(wait_for_window 'Ovalith 2.0')
    wait_for_paint "$dialog"
    report "$dialog" 'Ovalith 2.0' owned
    shot "$dialog" error-box
    keys_to "$dialog" Return
    wait_until_gone 'Ovalith 2.0'

    keys_to "$main" ctrl+q
    wait_for_exit
    echo "[$session] every window as designed"
}

check_session en_US.UTF-8 'Select Color'
check_session de_DE.UTF-8 'Farbauswahl'
if [ -f "$(qtpaths6 --query QT_INSTALL_PLUGINS)/platformthemes/libqgtk3.so" ]; then
    check_session de_DE.UTF-8 'Farbauswahl' gtk3
else
    echo "[de_DE.UTF-8-gtk3] skipped: the GTK platform theme (qt6-gtk-platformtheme) is not installed"
fi
