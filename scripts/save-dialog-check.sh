#!/bin/sh
# Drives "Save settings" of the built program on a virtual X screen with Qt's own file dialog, or
# with SAVE_DIALOG=gtk with the GTK one that GNOME-like desktops get (save-dialog-gtk-check.sh, a
# check of its own, so that each stays short), and checks that:
# - "new" typed over an existing new.ovt brings a question, No keeps the file and opens the dialog
#   again, Yes replaces it;
# - "new.ovt" typed is asked about once;
# - "plain" typed beside a file "plain" brings no question and writes plain.ovt, not plain;
# - a name in a folder that does not exist is refused with a message and nothing is written;
# - saving into another folder leaves "ovalith.ini" where the program started.
# Run from anywhere; BUILD names the build folder (default build), CHECK_DISPLAY a virtual screen to
# use (Xvfb picks a free one unless given).
set -eu
. "$(dirname "$0")/xvfb-session.sh"

dialogs=${SAVE_DIALOG:-qt}
if [ "$dialogs" = gtk ]; then
    gtk_theme=/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so
    need_packages qt6-gtk-platformtheme
    [ -f "$gtk_theme" ] || fail "no GTK platform theme at $gtk_theme"
fi

# The program's shown windows other than the main window, larger than the one-pixel helper
# windows GTK maps, one id a line.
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

# wait_for_new_window KNOWN...: prints the id of a shown window of the program that is none of
# the known ones and not the main window.
wait_for_new_window() {
    tries=0
    while :; do
        for id in $(other_windows); do
            case " $* " in *" $id "*) ;; *) echo "$id" && return 0 ;; esac
        done
        tries=$((tries + 1))
        running "$program_pid" || fail "the program ended before a new window appeared"
        [ $tries -le 200 ] || fail "no new window appeared"
        sleep 0.1
    done
}

# wait_for_no_windows: waits until only the main window is shown.
wait_for_no_windows() {
    tries=0
    while [ -n "$(other_windows)" ]; do
        tries=$((tries + 1))
        [ $tries -le 200 ] || fail "a window stayed open: $(for id in $(other_windows); do xdotool getwindowname "$id"; done)"
        sleep 0.1
    done
}

# shown WINDOW: whether the window is still shown.
shown() { xdotool search --all --onlyvisible --pid "$program_pid" --name '' 2>/dev/null | grep -qx "$1"; }
hidden() { ! shown "$1"; }
some_window() { [ -n "$(other_windows)" ]; }

# stays_quiet: after the last dialog closed, no further question comes within a second; a question
# that must not come gives no sign before it does.
stays_quiet() {
    sleep 1
    [ -z "$(other_windows)" ] || fail "$mode: another window came: $(for id in $(other_windows); do describe "$id"; done)"
}

# dialog_state: whether the file dialog is still shown beside a question.
dialog_state() {
    if shown "$dialog"; then
        echo "over the open dialog"
    else
        echo "after the dialog closed"
    fi
}

# Keys go to the window that has the keyboard focus; there is no window manager to give it.
press() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    shift
    xdotool key "$@"
}

open_save_dialog() {
    press "$main" ctrl+s
    dialog=$(wait_for_new_window)
    case $(xdotool getwindowname "$dialog") in
    "Save settings"*) ;;
    *) fail "Ctrl+S opened '$(xdotool getwindowname "$dialog")'" ;;
    esac
}

# type_name NAME: replaces the name in the open dialog by NAME and presses Enter.
type_name() {
    # Not Ctrl+A: that is the program's About shortcut.
    press "$dialog" End shift+Home
    xdotool type --delay 40 "$1"
    # Let the dialog's completion settle, or Enter may only close its list.
    sleep 0.5
    xdotool key Return
}

# A question the program asks; the dialog's own question has no title in GTK.
describe() { printf "'%s' %s" "$(xdotool getwindowname "$1")" "$(xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p')"; }

original='original contents'
reset_file() { printf '%s\n' "$original" >"$folder/new.ovt"; }
file_is_original() { [ "$(cat "$folder/new.ovt")" = "$original" ]; }

# check_mode NAME: one round of checks with the dialog the environment gives. The program asks
# every question about replacing a file, the one that is written, after the dialog closed.
check_mode() {
    mode=$1
    folder=$workdir/$mode
    mkdir -p "$folder/sub"
    reset_file
    start_main_window "$folder"
    echo "[$mode]"

    open_save_dialog
    echo "  dialog: $(describe "$dialog"), window class $(xprop -id "$dialog" WM_CLASS | sed 's/.*= //')"
    type_name new
    question=$(wait_for_new_window "$dialog")
    echo "  \"new\" over new.ovt: question $(describe "$question") $(dialog_state)"
    press "$question" Escape
    dialog=$(wait_for_new_window "$question")
    file_is_original || fail "$mode: No replaced new.ovt"
    echo "  No: new.ovt kept, dialog open again as $(describe "$dialog")"
    # It came back on new.ovt: Enter now asks again, and No to that opens the dialog once more.
    wait_for_paint "$dialog"
    press "$dialog" Return
    question=$(wait_for_new_window "$dialog")
    echo "  Enter there: question $(describe "$question") $(dialog_state)"
    press "$question" Escape
    dialog=$(wait_for_new_window "$question")
    wait_for_paint "$dialog"
    press "$dialog" Escape
    wait_for_no_windows
    file_is_original || fail "$mode: cancelling the reopened dialog replaced new.ovt"

    open_save_dialog
    type_name new
    question=$(wait_for_new_window "$dialog")
    press "$question" alt+y
    wait_for_no_windows
    stays_quiet
    ! file_is_original || fail "$mode: Yes left new.ovt as it was"
    [ ! -e "$folder/new" ] || fail "$mode: a file 'new' without the suffix was written"
    echo "  Yes: new.ovt replaced ($(head -n 1 "$folder/new.ovt") ...)"

    reset_file
    open_save_dialog
    type_name new.ovt
    question=$(wait_for_new_window "$dialog")
    echo "  \"new.ovt\": question $(describe "$question") $(dialog_state)"
    press "$question" alt+y
    wait_for_no_windows
    stays_quiet
    ! file_is_original || fail "$mode: Yes left new.ovt as it was"
    echo "  Yes: new.ovt replaced, no second question"

    # A file without the suffix is not the one written, so nothing asks about it.
    printf '%s\n' "$original" >"$folder/plain"
    open_save_dialog
    type_name plain
    wait_for_no_windows
    stays_quiet
    [ -f "$folder/plain.ovt" ] || fail "$mode: \"plain\" did not write plain.ovt"
    [ "$(cat "$folder/plain")" = "$original" ] || fail "$mode: \"plain\" changed the file plain"
    echo "  \"plain\" beside a file plain: plain.ovt written without a question, plain kept"

    reset_file
    open_save_dialog
    type_name nodir/new
    message=$(wait_for_new_window "$dialog")
    echo "  \"nodir/new\": refused with $(describe "$message")"
    press "$message" Return
    # Qt's own dialog comes back after the message; GTK's stayed open behind its own.
    wait_for "the message closing" hidden "$message"
    wait_for "the dialog after the message" some_window
    for id in $(other_windows); do press "$id" Escape; done
    wait_for_no_windows
    [ ! -e "$folder/nodir" ] || fail "$mode: the missing folder was created"
    file_is_original || fail "$mode: refusing the missing folder touched new.ovt"

    open_save_dialog
    type_name sub
    # A dialog that wrongly closes gives no sign before it does.
    sleep 1
    [ -n "$(other_windows)" ] || fail "$mode: \"sub\" closed the dialog instead of opening the folder"
    cwd=$(readlink "/proc/$program_pid/cwd")
    [ "$cwd" = "$(readlink -f "$folder")" ] || fail "$mode: browsing to sub moved the current folder to $cwd"
    echo "  \"sub\": the dialog went into sub, the program's current folder stayed $(basename "$cwd")"
    type_name other
    wait_for_no_windows
    stays_quiet
    [ -f "$folder/sub/other.ovt" ] || fail "$mode: sub/other.ovt was not written"
    echo "  \"other\": saved as sub/other.ovt without a question"
    # A typed character changes the sample text, so Quit writes the automatic file.
    xdotool mousemove --window "$main" 150 80 click 1
    xdotool type x
    press "$main" ctrl+q
    wait_for_exit
    if [ ! -f "$folder/ovalith.ini" ] || [ -e "$folder/sub/ovalith.ini" ]; then
        fail "$mode: ovalith.ini was not written where the program started"
    fi
    echo "  Quit: ovalith.ini written in the start folder, not in sub"
}

start_xvfb "${CHECK_DISPLAY:-}"

unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION
if [ "$dialogs" = gtk ]; then
    export XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3
    # No session bus here: GTK keeps its settings in memory and looks for no accessibility bus.
    export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
    check_mode gtk
else
    check_mode qt
fi

echo "all checks passed"
