#!/bin/bash
# Fontconfig configurations that show a program only part of the installed families, so a benchmark
# can be run with 50, 500 or all of them:
#
#   scripts/bench-fontsubset.sh OUTDIR [COUNT...]      (counts 50 500 unless given)
#
# For each COUNT, OUTDIR/fonts-COUNT.conf lists a folder of links to the files of COUNT families
# taken evenly from the sorted list of installed families; OUTDIR/fonts-all.conf is the system's
# own configuration. Run a program with FONTCONFIG_FILE=OUTDIR/fonts-COUNT.conf. Each
# configuration is checked with fc-list and printed as
#   fontset COUNT families=N conf=PATH
set -euo pipefail

out=${1:?usage: bench-fontsubset.sh OUTDIR [COUNT...]}
shift
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(50 500)
mkdir -p "$out"
out=$(cd "$out" && pwd)

system_conf=${FONTCONFIG_FILE:-/etc/fonts/fonts.conf}
listing="$out/installed.tsv"
# One line per font file: its family names as fc-list joins them, and the file. A program lists
# each of a file's names as a family of its own.
FONTCONFIG_FILE=$system_conf fc-list --format '%{family}\t%{file}\n' | LC_ALL=C sort -t $'\t' -k1,1 -k2,2 >"$listing"
cut -f1 "$listing" | tr , '\n' | LC_ALL=C sort -u >"$out/families.txt"
total=$(wc -l <"$out/families.txt")

family_count() { FONTCONFIG_FILE=$1 fc-list --format '%{family}\n' | tr , '\n' | sort -u | wc -l; }

write_conf() {
    local conf=$1 body=$2
    cat >"$conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
$body
</fontconfig>
CONF
}

report() {
    local count=$1 conf=$2
    FONTCONFIG_FILE=$conf fc-cache -f >/dev/null 2>&1 || true
    echo "fontset $count families=$(family_count "$conf") conf=$conf"
}

for count in "${counts[@]}"; do
    [ "$count" -le "$total" ] || count=$total
    folder="$out/fonts-$count"
    rm -rf "$folder" "$out/cache-$count"
    mkdir -p "$folder"
    number=0
    # Families visited in an order that spreads evenly over the sorted names (steps of the golden
    # ratio), each taken with every file that carries it while the names those files bring keep
    # the total at most COUNT; so the subset spans the alphabet as the whole list does.
    awk -F '\t' -v count="$count" '
        NR == FNR { sorted[++total] = $0; next }
        { files[FNR] = $2; families[FNR] = $1; n = split($1, names, ",")
          for (i = 1; i <= n; i++) carriers[names[i]] = carriers[names[i]] " " FNR }
        END {
            size = 0
            for (i = 0; i < 4 * total && size < count; i++) {
                x = i * 0.6180339887
                p = int((x - int(x)) * total) + 1
                if (p in visited) continue
                visited[p] = 1
                m = split(carriers[sorted[p]], r, " ")
                add = 0
                split("", fresh)
                for (j = 1; j <= m; j++) {
                    if (r[j] in taken) continue
                    n = split(families[r[j]], names, ",")
                    for (c = 1; c <= n; c++) if (!(names[c] in covered) && !(names[c] in fresh)) { fresh[names[c]] = 1; add++ }
                }
                if (size + add > count) continue
                for (j = 1; j <= m; j++) {
                    if (r[j] in taken) continue
                    taken[r[j]] = 1
                    print files[r[j]]
                }
                for (name in fresh) covered[name] = 1
                size += add
            }
        }' "$out/families.txt" "$listing" |
        while read -r file; do
            # Numbered links, as files of different folders may share a name.
            ln -s "$file" "$folder/$((++number))-$(basename "$file")"
        done
    write_conf "$out/fonts-$count.conf" "  <dir>$folder</dir>
  <cachedir>$out/cache-$count</cachedir>
  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>"
    report "$count" "$out/fonts-$count.conf"
done

write_conf "$out/fonts-all.conf" "  <include>$system_conf</include>"
report all "$out/fonts-all.conf"
