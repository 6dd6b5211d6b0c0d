#!/bin/sh
# Pasting from a clipboard owner that dies in the middle of its transfer into the sample, the filter
# field and a comparison memo: the dying half of paste-owner-check.sh, a check of its own because each
# such paste waits out Qt's five-second clipboard time-out.
PASTE_OWNERS=dying exec "$(dirname "$0")/paste-owner-check.sh"
