#!/bin/bash
# Times the help viewer on each hostile page of bench/helppages and on the program's own help page,
# each in a fresh process, and prints one line a page:
#
#   scripts/bench-helppages.sh [BUILD]     (build unless given)
#
# A page still not shown after HELPPAGES_LIMIT seconds (130) is cut off and printed as such.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
tool=$build/bench/helppages
limit=${HELPPAGES_LIMIT:-130}
[ -x "$tool" ] || { echo "bench-helppages: $tool is missing; build $build first" >&2; exit 1; }

for page in $("$tool" --list); do
    if ! timeout "$limit" "$tool" "$page" "$root/help/ov.hlp" 2>/dev/null; then
        echo "helppage page=$page result=cut-off ms=>$((limit * 1000))"
    fi
done
