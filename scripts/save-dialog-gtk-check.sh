#!/bin/sh
# "Save settings" with the GTK file dialog that GNOME-like desktops get: the checks of
# save-dialog-check.sh, run with SAVE_DIALOG=gtk. BUILD names the build folder (default build),
# CHECK_DISPLAY a virtual screen to use (Xvfb picks a free one unless given).
SAVE_DIALOG=gtk exec sh "$(dirname "$0")/save-dialog-check.sh"
