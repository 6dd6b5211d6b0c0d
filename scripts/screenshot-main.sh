#!/bin/sh
# Starts the built program on a virtual X screen, waits for its main window and saves a picture of
# the screen to docs/main-window.png. Run from anywhere; BUILD names the build folder (default build),
# SCREENSHOT_DISPLAY a virtual screen to use (Xvfb picks a free one unless given).
set -eu
. "$(dirname "$0")/xvfb-session.sh"

output=$root/docs/main-window.png
mkdir -p "$root/docs"

start_xvfb "${SCREENSHOT_DISPLAY:-}"
# A fresh folder: no automatic settings file, so the window shows the defaults.
start_main_window "$workdir"

import -window root "$output"
echo "saved $output"
