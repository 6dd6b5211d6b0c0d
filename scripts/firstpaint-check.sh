#!/bin/sh
# The main window's first showing is painted whole: starts the built program on virtual X screens
# of 1024 × 768 and 800 × 600 under metacity with its compositor (its default, which showed the
# first picture of the window black but for the font list), takes pictures of the screen from the
# moment the window is mapped, without any input, and fails when the window is still mostly black
# after FIRSTPAINT_SECONDS (default 5). FIRSTPAINT_STARTS (default 3) starts on each screen; each
# prints the black share of the window in its last picture. FIRSTPAINT_MEASURE=1 fails no start
# but counts those that stayed black, for measuring how often it happens.
# BUILD names the build folder (default build); FIRSTPAINT_CHECK_DISPLAY a virtual screen to use
# (Xvfb picks a free one unless given); FIRSTPAINT_SHOTS keeps the pictures of a failed start
# (default BUILD/firstpaint).
set -eu

. "$(dirname "$0")/xvfb-session.sh"

starts=${FIRSTPAINT_STARTS:-3}
seconds=${FIRSTPAINT_SECONDS:-5}
shots=${FIRSTPAINT_SHOTS:-$build/firstpaint}
# A window painted whole is black nowhere but in its texts and glyphs, at most a twentieth of it;
# one that shows only the font list is black over about nine tenths of it.
most_black=50

# stop_screen: ends metacity and the virtual screen, to start afresh on another.
stop_screen() {
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null || true
    fi
    wm_pid=
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    xvfb_pid=
}

# start_screen SIZE: a fresh virtual screen of that size, on the display FIRSTPAINT_CHECK_DISPLAY
# names or else on one Xvfb picks free (always under CTest), with metacity managing it.
start_screen() {
    need_commands "Xvfb xvfb" "xdotool xdotool" "xdpyinfo x11-utils" "import imagemagick"
    if [ -n "${FIRSTPAINT_CHECK_DISPLAY:-}" ] && [ -z "${OVALITH_CHECK_IN_CTEST:-}" ]; then
        Xvfb "$FIRSTPAINT_CHECK_DISPLAY" -screen 0 "${1}x24" -dpi 96 -br -noreset -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
        xvfb_pid=$!
        DISPLAY=$FIRSTPAINT_CHECK_DISPLAY
        export DISPLAY
        wait_for "Xvfb on $DISPLAY" xdpyinfo_answers
    else
        rm -f "$workdir/display"
        Xvfb -displayfd 3 -screen 0 "${1}x24" -dpi 96 -br -noreset -nolisten tcp 3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
        xvfb_pid=$!
        wait_for "Xvfb's start" xvfb_has_display
        DISPLAY=:$(cat "$workdir/display")
        export DISPLAY
    fi
    echo "virtual screen $DISPLAY of $1"
    start_metacity
}

# black_percent PICTURE GEOMETRY: the share of pure black in that part of the picture, in percent.
black_percent() {
    convert "$1" -crop "$2" +repage -fill white +opaque black -colorspace gray -format '%[fx:round(100*(1-mean))]' info:
}

framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

# first_showing SCREEN START: starts the program and watches the window's first showing.
first_showing() {
    folder=$workdir/$1-$2
    mkdir -p "$folder"
    start_program "$folder"
    main=$(wait_for_window 'Ovalith \(Version')
    # Once metacity has framed the window, the part of the screen its client area covers.
    wait_for "metacity framing the main window" framed "$main"
    picture=$workdir/shot.png
    left=0 top=0 width=0 height=0
    tries=0
    while :; do
        # Read anew each time, as metacity may still place the window.
        eval "$(xwininfo -id "$main" | sed -n 's/^ *Absolute upper-left X: *\([0-9-]*\)/left=\1/p; s/^ *Absolute upper-left Y: *\([0-9-]*\)/top=\1/p; s/^ *Width: *\([0-9]*\)/width=\1/p; s/^ *Height: *\([0-9]*\)/height=\1/p')"
        import -window root "$picture"
        black=$(black_percent "$picture" "${width}x${height}+${left}+${top}")
        [ "$black" -lt $most_black ] && break
        tries=$((tries + 1))
        if [ $tries -gt $((seconds * 4)) ]; then
            if [ "${FIRSTPAINT_MEASURE:-0}" = 1 ]; then
                mkdir -p "$shots"
                cp "$picture" "$shots/$1-start$2.png"
                echo "[$1] start $2: not painted whole after $seconds s ($black% black)"
                black_starts=$((black_starts + 1))
                break
            fi
            mkdir -p "$shots"
            cp "$picture" "$shots/$1-start$2.png"
            fail "[$1] start $2: the window is not painted whole after $seconds s, $black% black (picture: $shots/$1-start$2.png)"
        fi
        sleep 0.25
    done
    [ "$black" -lt $most_black ] && echo "[$1] start $2: $black% black, painted after $((tries * 250)) ms"
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

black_starts=0
for screen in 1024x768 800x600; do
    start_screen "$screen"
    start=1
    while [ $start -le "$starts" ]; do
        first_showing "$screen" $start
        start=$((start + 1))
    done
    stop_screen
done
if [ $black_starts -gt 0 ]; then
    echo "$black_starts of $((starts * 2)) starts stayed black"
    exit 1
fi
echo "every first showing painted whole"
