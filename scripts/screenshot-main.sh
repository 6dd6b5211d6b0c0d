#!/bin/sh
# Starts the built program on a virtual X screen, waits for its main window and saves a picture of
# the screen to docs/main-window.png. Run from anywhere; BUILD names the build folder (default build).
set -eu
. "$(dirname "$0")/xvfb-session.sh"

output=$root/docs/main-window.png
mkdir -p "$root/docs"

start_xvfb "${SCREENSHOT_DISPLAY:-:97}"
# A fresh folder: no automatic settings file, so the window shows the defaults.
start_program "$workdir"
wait_for_window 'Ovalith \(Version' >/dev/null
# Let the window paint itself once it is mapped.
sleep 1

import -window root "$output"
echo "saved $output"
