#!/bin/bash
# A fontconfig configuration of the installed families plus COUNT synthetic ones, for measuring a
# program with a large collection without installing anything:
#
#   scripts/bench-synthetic.sh CACHEDIR CONF COUNT
#
# The families are made by bench/synthetic_families.py into CACHEDIR/synthetic-COUNT-vVERSION,
# once: a later run finds them there (and fontconfig's cache of them) and makes nothing. CONF
# includes the system's configuration and adds that folder; run a program with FONTCONFIG_FILE=CONF.
# Prints "fontset all+COUNT families=N conf=CONF".
set -euo pipefail

cachedir=${1:?usage: bench-synthetic.sh CACHEDIR CONF COUNT}
conf=${2:?usage: bench-synthetic.sh CACHEDIR CONF COUNT}
count=${3:?usage: bench-synthetic.sh CACHEDIR CONF COUNT}
generator=$(cd "$(dirname "$0")/../bench" && pwd)/synthetic_families.py
# Debian's python, which has python3-fonttools, whatever python3 comes first in PATH.
python=/usr/bin/python3
workers=${BENCH_SYNTHETIC_WORKERS:-8}

version=$(sed -n 's/^VERSION = \([0-9]*\)$/\1/p' "$generator")
[ -n "$version" ] || { echo "bench-synthetic: no VERSION in $generator" >&2; exit 1; }
mkdir -p "$cachedir" "$(dirname "$conf")"
cachedir=$(cd "$cachedir" && pwd)
conf=$(cd "$(dirname "$conf")" && pwd)/$(basename "$conf")
set_folder=$cachedir/synthetic-$count-v$version
system_conf=/etc/fonts/fonts.conf

if [ ! -f "$set_folder/complete" ]; then
    # Sets of other sizes or versions are left behind by nothing else; only this one is kept.
    rm -rf "$cachedir"/synthetic-*
    echo "bench-synthetic: making $count families in $set_folder ($workers workers)" >&2
    "$python" "$generator" "$set_folder/fonts" "$count" --workers "$workers"
    mkdir -p "$set_folder/fc-cache"
fi

# The set's own cache folder comes first, so fontconfig writes the cache of the added folder
# there and not into the system's cache folders.
cat >"$conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$set_folder/fc-cache</cachedir>
  <include>$system_conf</include>
  <dir>$set_folder/fonts</dir>
</fontconfig>
CONF

if [ ! -f "$set_folder/complete" ]; then
    rm -rf "$set_folder/fc-cache"
    FONTCONFIG_FILE=$conf fc-cache "$set_folder/fonts" >/dev/null
    touch "$set_folder/complete"
fi
families=$(FONTCONFIG_FILE=$conf fc-list --format '%{family}\n' | tr , '\n' | sort -u | wc -l)
echo "fontset all+$count families=$families conf=$conf"
