#!/bin/bash
# Runs every benchmark against a Release build and prints one table:
#
#   bench/run-all.sh [BUILD]        (build-release unless given)
#
# Every figure of the program stands beside the same figure of the bare Qt baseline (bench/baseline)
# measured in the same run, with their ratio. The raw lines are kept in BUILD/bench-results/.
# Settings, all optional:
#   BENCH_RUNS         start-ups measured for each median (7)
#   BENCH_CELLS_STEPS  steps of the baseline with every cell drawn (300; each takes about 150 ms)
#   BENCH_BROWSE_STEPS steps of every other walk (every family)
#   BENCH_WALKS        walks of every family at 160 pt by the program and the bare program, taken in
#                      turns (3); their medians make the browse rows
#   BENCH_PRESSES      Down presses held (100), in each of BENCH_HOLD_RUNS runs (3)
#   BENCH_SYNTHETIC    synthetic families added to the installed ones for the large collection
#                      (20000); they are made once into BUILD/bench-cache and kept there
#   BENCH_LARGE_STEPS  steps of each walk through the large collection (2000)
#   BENCH_CJK_FONT     the large font file opened by the program (a 20 MB collection of Noto Sans CJK,
#                      unpacked from Debian's fonts-noto-cjk into BUILD/bench-cache unless given;
#                      it is not installed, so its families are new to the program)
#   BENCH_TABLE_ONLY=1 prints the table of the last run again without measuring
#   BENCH_PARTS        the parts measured again, keeping the last run's lines of the others
#                      ("fonts baseline walks program filter settings fontfile overview unicode
#                      actions features": all of them)
#   BENCH_EXPORTS      specimens exported to each of PDF and PNG in each of BENCH_RUNS runs of the
#                      actions part (3)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build-release}" && pwd)
export BENCH_BUILD=$build
runs=${BENCH_RUNS:-7}
cells_steps=${BENCH_CELLS_STEPS:-300}
browse_steps=${BENCH_BROWSE_STEPS:--1}
walks=${BENCH_WALKS:-3}
presses=${BENCH_PRESSES:-100}
hold_runs=${BENCH_HOLD_RUNS:-3}
synthetic=${BENCH_SYNTHETIC:-20000}
large_steps=${BENCH_LARGE_STEPS:-2000}
# The installed families and the synthetic ones: the font set of the large collection.
large=all+$synthetic
source "$root/scripts/bench-lib.sh"

baseline=$build/bench/baseline
settings_io=$build/bench/settings_io
for tool in "$baseline" "$settings_io" "$build/bench/xwatch"; do
    [ -x "$tool" ] || { echo "run-all: $tool is missing; build $build first" >&2; exit 1; }
done

results=$build/bench-results
mkdir -p "$results"
raw=$results/raw.txt
table_only=${BENCH_TABLE_ONLY:-0}
all_parts="fonts baseline walks program filter settings fontfile overview unicode actions features"
parts=${BENCH_PARTS:-$all_parts}
walk_lines='(/^browse fonts=all / && / size=160 / && (/ program=baseline-blank / || / program=ovalith /))'
part_lines() { # the awk condition that picks the raw lines a part prints
    case $1 in
    fonts) echo '/^fontset /' ;;
    baseline) echo "/ program=baseline-/ && !$walk_lines" ;;
    walks) echo "$walk_lines" ;;
    program) echo "/ program=ovalith/ && !$walk_lines" ;;
    filter) echo '/^(filter(key)?|paste) /' ;;
    settings) echo '/^settings /' ;;
    fontfile) echo '/^fontfile /' ;;
    features) echo '/^features /' ;;
    overview) echo '/^overview /' ;;
    unicode) echo '/^unicode /' ;;
    actions) echo '/^actions /' ;;
    esac
}
if [ "$table_only" != 1 ]; then
    if [ "$parts" = "$all_parts" ] || [ ! -f "$raw" ]; then
        : >"$raw"
    else
        for part in $parts; do
            awk "!($(part_lines "$part"))" "$raw" >"$raw.kept" && mv "$raw.kept" "$raw"
        done
    fi
fi

note() { echo "run-all: $*" >&2; }
record() { tee -a "$raw" >&2; }

# --- measuring -------------------------------------------------------------------------------------

fonts_conf() { echo "$results/fonts/fonts-$1.conf"; }

# In-process start-up, BENCH_RUNS times; the lines are reduced to medians when the table is made.
startup_in_process() { # label-suffix font-set program args...
    local set=$1
    shift
    for _ in $(seq "$runs"); do
        FONTCONFIG_FILE=$(fonts_conf "$set") "$@" --startup 2>/dev/null | sed "s/^startup /startup fonts=$set /" | record
    done
}

startup_whole_process() { # label font-set program args...
    local label=$1 set=$2
    shift 2
    FONTCONFIG_FILE=$(fonts_conf "$set") "$root/scripts/bench-startup.sh" --runs "$runs" \
        --label "$label fonts=$set" -- "$@" | record
}

browse() { # font-set program args...
    local set=$1
    shift
    FONTCONFIG_FILE=$(fonts_conf "$set") "$@" --browse --steps "$browse_steps" 2>/dev/null | sed "s/^\\([a-z]*\\) /\\1 fonts=$set /" | record
}

holddown() { # label font-set program args...
    local label=$1 set=$2
    shift 2
    for _ in $(seq "$hold_runs"); do
        FONTCONFIG_FILE=$(fonts_conf "$set") "$root/scripts/bench-holddown.sh" --presses "$presses" \
            --label "$label fonts=$set" -- "$@" | record
    done
}

measure_fonts() {
    note "font subsets"
    "$root/scripts/bench-fontsubset.sh" "$results/fonts" 50 500 | record
    note "the large collection: the installed families and $synthetic synthetic ones"
    "$root/scripts/bench-synthetic.sh" "$build/bench-cache" "$(fonts_conf "$large")" "$synthetic" | record
}

measure_baseline() {
    for set in 50 500 all "$large"; do
        note "baseline start-up, $set families"
        startup_in_process "$set" "$baseline" --cells blank
        startup_whole_process "program=baseline-blank" "$set" "$baseline" --cells blank
    done
    note "baseline start-up with every cell drawn"
    startup_in_process all "$baseline" --cells all
    startup_whole_process "program=baseline-cells" all "$baseline" --cells all

    note "baseline browse at 8 pt, every family (a few minutes)"
    browse all "$baseline" --cells blank --size 8
    for set in 50 500; do
        browse "$set" "$baseline" --cells blank --size 160
    done
    note "baseline browse with every cell drawn, first $cells_steps families"
    browse_steps=$cells_steps browse all "$baseline" --cells all --size 160

    note "baseline browse through the large collection, first $large_steps families"
    browse_steps=$large_steps browse "$large" "$baseline" --cells blank --size 160

    note "baseline holding Down"
    holddown "program=baseline-blank" all "$baseline" --cells blank
    holddown "program=baseline-cells" all "$baseline" --cells all
    holddown "program=baseline-blank" "$large" "$baseline" --cells blank
}

# The program's own rows: its browse, start-up and holding-down runs print the same lines as the
# baseline's with program=ovalith.
program=$build/app/ovalith
program_browse=$build/bench/ovalith_browse

# A folder whose automatic settings file starts the program as the baseline starts: the sample
# at 160 pt, black on white; written again before each use, so no run sees what another left.
program_folder() {
    local folder=$results/program-folder
    mkdir -p "$folder"
    "$program_browse" --write-settings "$folder/ovalith.ini" --size 160
    echo "$folder"
}

# The baseline's enlarged character shows "A": a click on its cell in the map, then one on the
# first row of the list, which gives the list the focus again. The client area of 764 x 481 lies
# at the bottom of the window, below the menu bar.
program_prepare='eval "$(xdotool getwindowgeometry --shell "$BENCH_WINDOW")"
    top=$((HEIGHT - 481))
    xdotool mousemove --window "$BENCH_WINDOW" 232 $((top + 339)) click 1
    sleep 0.2
    xdotool mousemove --window "$BENCH_WINDOW" 60 $((top + 225)) click 1'

# The program prints its start-up line at its first paint when traced; xwatch ends it after that.
program_startup_in_process() { # font-set
    local set=$1 folder output
    folder=$(program_folder)
    output=$results/program-trace.txt
    for _ in $(seq "$runs"); do
        (cd "$folder" && FONTCONFIG_FILE=$(fonts_conf "$set") OVALITH_BENCH_TRACE=1 \
            "$build/bench/xwatch" --quiet 100 --output "$output" -- "$program" >/dev/null 2>&1) || true
        grep -m1 '^startup ' "$output" | sed "s/^startup /startup fonts=$set /" | record
    done
}

measure_program() {
    [ -x "$program" ] && [ -x "$program_browse" ] || { note "$program or $program_browse is missing"; return; }
    for set in 50 500 all "$large"; do
        note "program start-up, $set families"
        program_startup_in_process "$set"
        (cd "$(program_folder)" && startup_whole_process "program=ovalith" "$set" "$program")
    done

    note "program browse at 8 pt, every family"
    browse all "$program_browse" --size 8
    for set in 50 500; do
        browse "$set" "$program_browse" --size 160
    done
    note "program browse through the large collection, first $large_steps families"
    browse_steps=$large_steps browse "$large" "$program_browse" --size 160

    note "program holding Down"
    for set in all "$large"; do
        for _ in $(seq "$hold_runs"); do
            (cd "$(program_folder)" && FONTCONFIG_FILE=$(fonts_conf "$set") "$root/scripts/bench-holddown.sh" \
                --presses "$presses" --label "program=ovalith fonts=$set" --prepare "$program_prepare" \
                -- "$program") | record
        done
    done
}

# The walks the goals compare, taken in turns, so that both programs meet what else the machine is
# doing alike; the table takes the median of each figure.
measure_walks() {
    for walk in $(seq "$walks"); do
        note "walk $walk of $walks at 160 pt, every family: the bare program, then the program"
        browse all "$baseline" --cells blank --size 160
        [ ! -x "$program_browse" ] || browse all "$program_browse" --size 160
    done
}

# Typing into the program's font list filter with the large collection; every keystroke's line is
# kept with the summaries.
measure_filter() {
    local tool=$build/bench/ovalith_filter
    [ -x "$tool" ] || { note "$tool is missing"; return; }
    # Without its fontconfig file, made by the fonts part, fontconfig would quietly show the installed fonts.
    [ -f "$(fonts_conf "$large")" ] || { note "no large collection yet: measure the fonts part first"; return; }
    note "typing into the font list filter, the large collection"
    FONTCONFIG_FILE=$(fonts_conf "$large") "$tool" 2>/dev/null | sed -E "s/^(filter[a-z]*|paste) /\\1 fonts=$large /" | record
}

measure_settings() {
    note "settings file I/O"
    "$settings_io" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv \
        2>/dev/null | awk -F, '$1 ~ /_median"?$/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); split($1, n, "/")
            printf "settings op=%s bytes=%s ms=%.2f\n", n[1], n[2], $3 }' | record
}

# The font file the program opens: the package unpacked, never installed.
cjk_font() {
    echo "${BENCH_CJK_FONT:-$build/bench-cache/cjk/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc}"
}

fetch_cjk_font() {
    local cache=$build/bench-cache/cjk
    [ -n "${BENCH_CJK_FONT:-}" ] || [ -f "$(cjk_font)" ] && return
    mkdir -p "$cache"
    (cd "$cache" && apt-get download -qq fonts-noto-cjk >/dev/null 2>&1 && dpkg-deb -x fonts-noto-cjk_*.deb .) ||
        note "fonts-noto-cjk could not be fetched"
}

measure_fontfile() {
    local font
    fetch_cjk_font
    font=$(cjk_font)
    [ -f "$font" ] || { note "no font file to open: $font"; return; }
    [ -x "$build/bench/ovalith_fontfile" ] || { note "$build/bench/ovalith_fontfile is missing"; return; }
    for set in all "$large"; do
        [ -f "$(fonts_conf "$set")" ] || continue
        note "opening $(basename "$font") with font set $set, $runs runs"
        for _ in $(seq "$runs"); do
            FONTCONFIG_FILE=$(fonts_conf "$set") "$build/bench/ovalith_fontfile" "$font" 2>/dev/null |
                sed "s/^fontfile /fontfile fonts=$set /" | record
        done
    done
    # Opened fonts join the table of fonts by file that quick font matches use; a walk through the
    # list with the file opened, beside the same walk without it, tells what they cost.
    if [ -f "$(fonts_conf "$large")" ]; then
        note "browsing $large_steps families of the large collection with and without the file opened"
        for open in "" --no-open; do
            FONTCONFIG_FILE=$(fonts_conf "$large") "$build/bench/ovalith_fontfile" "$font" --browse "$large_steps" \
                $open 2>/dev/null | grep '^fontfile op=browse' | sed "s/^fontfile /fontfile fonts=$large /" | record
        done
    fi
}

# The features and axes window on the installed fonts, one opening per run, and the feature cache of
# the large collection built from nothing and loaded again. Run alone, the part makes the font sets
# it needs as the fonts part does, without recording them.
measure_features() {
    local tool=$build/bench/ovalith_features
    [ -x "$tool" ] || { note "$tool is missing"; return; }
    [ -f "$(fonts_conf all)" ] || "$root/scripts/bench-fontsubset.sh" "$results/fonts" 50 500 >/dev/null
    [ -f "$(fonts_conf "$large")" ] ||
        "$root/scripts/bench-synthetic.sh" "$build/bench-cache" "$(fonts_conf "$large")" "$synthetic" >/dev/null
    note "the features and axes window, $runs runs"
    for _ in $(seq "$runs"); do
        FONTCONFIG_FILE=$(fonts_conf all) "$tool" 2>/dev/null | sed "s/^features /features fonts=all /" | record
    done
    note "the feature cache of the large collection, built and loaded again"
    FONTCONFIG_FILE=$(fonts_conf "$large") "$tool" --cache "$results/features-cache.sqlite" 2>/dev/null |
        sed "s/^features /features fonts=$large /" | record
}

# The family overview: opened, its index read, every row scrolled through by Page Down and by the
# wheel (a process each, so both go through cold families), and the filter's words; with the
# installed families and with the large collection.
measure_overview() {
    local tool=$build/bench/ovalith_overview
    [ -x "$tool" ] || { note "$tool is missing"; return; }
    for set in all "$large"; do
        [ -f "$(fonts_conf "$set")" ] || { note "no font set $set yet: measure the fonts part first"; continue; }
        for by in pagedown wheel; do
            note "the family overview, font set $set, scrolled by $by"
            FONTCONFIG_FILE=$(fonts_conf "$set") "$tool" --scroll "$by" 2>/dev/null |
                sed "s/^overview /overview fonts=$set /" | record
        done
    done
}

# The Unicode characters window on the same font file, opened in the main window first; the installed
# fonts are the font set, BENCH_RUNS runs.
measure_unicode() {
    local font tool=$build/bench/ovalith_unicode_chars
    fetch_cjk_font
    font=$(cjk_font)
    [ -f "$font" ] || { note "no font file to open: $font"; return; }
    [ -x "$tool" ] || { note "$tool is missing"; return; }
    note "the Unicode characters window on $(basename "$font"), $runs runs"
    for _ in $(seq "$runs"); do
        "$tool" "$font" 2>/dev/null | grep '^unicode ' | record
    done
}

# Each run installs the large font file once, into temporary user folders of its own; fontconfig
# shows the program the system's TrueType fonts and that folder, so the file's families are new.
measure_actions() {
    local font
    fetch_cjk_font
    font=$(cjk_font)
    [ -f "$font" ] || { note "no font file to install: $font"; return; }
    [ -x "$build/bench/ovalith_actions" ] || { note "$build/bench/ovalith_actions is missing"; return; }
    note "exporting specimens and installing $(basename "$font"), $runs runs"
    for _ in $(seq "$runs"); do
        "$build/bench/ovalith_actions" "$font" --exports "${BENCH_EXPORTS:-3}" 2>/dev/null | record
    done
}

if [ "$table_only" != 1 ]; then
    unset QT_QPA_PLATFORM
    bench_ensure_display
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        export XDG_RUNTIME_DIR=$results/runtime
        mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    fi
    for part in $parts; do "measure_$part"; done
fi

# --- the table ---------------------------------------------------------------------------------------

# The median of FIELD over the lines of KIND that hold every one of the given key=value words.
figure() { # kind field words...
    local kind=$1 field=$2
    shift 2
    local lines
    lines=$(grep "^$kind " "$raw" || true)
    for word in "$@"; do
        lines=$(grep -- " $word\\( \\|\$\\)" <<<"$lines" || true)
    done
    local values=
    [ -z "$lines" ] || values=$(bench_field "$field" <<<"$lines")
    # Missing figures of the program are still to come; the baseline's were not measured or have
    # no such phase.
    if [ -z "$values" ]; then
        case " $* " in *" program=ovalith "*) echo pending ;; *) echo "-" ;; esac
        return
    fi
    bench_median <<<"$values"
}

is_number() { [[ $1 =~ ^-?[0-9]+(\.[0-9]+)?$ ]]; }
ratio() { if [ -z "$2" ] || [ "$2" = "-" ]; then echo ""; elif is_number "$1" && is_number "$2" && [ "$2" != 0 ]; then awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; else echo pending; fi; }

printf -v rule '%*s' 132 ''
rule=${rule// /-}
row() { # figure program bare-blank bare-cells goal [no ratio]
    local ratio=""
    [ -n "${6:-}" ] || ratio=$(ratio "$2" "$3")
    printf '%-46s %11s %11s %8s %11s   %s\n' "$1" "$2" "$3" "$ratio" "$4" "$5"
}
heading() { printf '%s\n%s\n' "$rule" "$1"; }
browse_row() { # text field fonts size pass goal
    row "$1" "$(figure browse "$2" program=ovalith "fonts=$3" "size=$4" "pass=$5")" \
        "$(figure browse "$2" program=baseline-blank "fonts=$3" "size=$4" "pass=$5")" \
        "$(figure browse "$2" program=baseline-cells "fonts=$3" "size=$4" "pass=$5")" "$6"
}
families() { # kind words...
    local kind=$1
    shift
    figure "$kind" families "$@"
}
slope() { # ms per 1,000 families through the three font sets: least squares
    awk 'NF == 2 && $1 ~ /^[0-9.]+$/ && $2 ~ /^[0-9.]+$/ { n++; x += $1; y += $2; xx += $1 * $1; xy += $1 * $2 }
        END { d = n * xx - x * x; if (n < 2 || d == 0) print "pending"; else printf "%.1f\n", 1000 * (n * xy - x * y) / d }'
}

all_families=$(figure startup families program=baseline-blank fonts=all)
cells_steps=$(figure browse steps program=baseline-cells fonts=all size=160 pass=cold)
walk_runs=$(grep -c "^browse fonts=all program=baseline-blank size=160 pass=cold" "$raw" || true)
runs=$(figure startup-x runs program=baseline-blank fonts=all)
hold_runs=$(grep -c "^holddown .*program=baseline-blank fonts=all " "$raw" || true)
presses=$(figure holddown presses program=baseline-blank)
{
    echo
    echo "Ovalith benchmarks, $(date -r "$raw" '+%Y-%m-%d %H:%M'), $(nproc) cores, $all_families families (as Qt lists them)"
    echo "bare = the plain Qt program of bench/baseline; blank = its control and undefined cells left empty; ratio = Ovalith / bare blank"
    printf '%-46s %11s %11s %8s %11s   %s\n' "figure (ms unless named)" "Ovalith" "bare blank" "ratio" "bare cells" "goal"

    heading "Browse, $all_families families, one Down step each, synchronous repaint; 160 pt: medians of $walk_runs walks (bare cells: first $cells_steps families)"
    browse_row "160 pt cold p50" p50 all 160 cold "<= 0.15 x bare blank"
    browse_row "160 pt cold p90" p90 all 160 cold ""
    browse_row "160 pt cold p99" p99 all 160 cold "<= 16"
    browse_row "160 pt cold max" max all 160 cold "<= 50"
    browse_row "160 pt back over the last 100, p50" p50 all 160 back100 ""
    browse_row "160 pt back over the last 100, p99" p99 all 160 back100 "<= 4"
    browse_row "160 pt second walk p50" p50 all 160 warm ""
    browse_row "160 pt second walk p99" p99 all 160 warm ""
    browse_row "8 pt cold p50" p50 all 8 cold ""
    browse_row "8 pt cold p99" p99 all 8 cold ""
    browse_row "8 pt cold max" max all 8 cold ""
    browse_row "8 pt back over the last 100, p99" p99 all 8 back100 ""
    browse_row "8 pt second walk p99" p99 all 8 warm ""

    heading "Resident memory (MiB), 160 pt walks"
    browse_row "before the first walk" rss_before all 160 cold ""
    browse_row "after walking every family once" rss_after all 160 cold "<= 80"
    browse_row "after the second walk" rss_after all 160 warm "< 5 % over the first"
    growth() {
        local first second
        first=$(figure browse rss_after "program=$1" fonts=all size=160 pass=cold)
        second=$(figure browse rss_after "program=$1" fonts=all size=160 pass=warm)
        if is_number "$first" && is_number "$second"; then
            awk -v a="$first" -v b="$second" 'BEGIN { printf "%.1f", 100 * (b - a) / a }'
        else echo pending; fi
    }
    row "second walk adds (%)" "$(growth ovalith)" "$(growth baseline-blank)" "$(growth baseline-cells)" "< 5"

    # phase_rows FONTS [with-cells]: a row for each start-up phase and for main to first paint, of
    # the program and the bare program, and of the bare program drawing every cell when asked.
    phase_rows() {
        for phase in application_ms:application window_ms:"window built" list_ms:"font list" \
            charmap_ms:"character map" settings_ms:"settings file" windows_ms:"other windows" \
            show_ms:"first show" main_to_first_paint_ms:"main to first paint"; do
            text=${phase#*:}
            phase=${phase%%:*}
            [ "$phase" = main_to_first_paint_ms ] || text="  phase: $text"
            cells=
            [ "${2:-}" = with-cells ] && cells=$(figure startup "$phase" program=baseline-cells "$1")
            row "$text" "$(figure startup "$phase" program=ovalith "$1")" \
                "$(figure startup "$phase" program=baseline-blank "$1")" "$cells" ""
        done
    }

    heading "Start-up, medians of $runs runs"
    # The program builds its window before it fills the list; the baseline lists the families first.
    phase_rows fonts=all with-cells
    row "launch to window mapped" "$(figure startup-x mapped_ms program=ovalith fonts=all)" \
        "$(figure startup-x mapped_ms program=baseline-blank fonts=all)" \
        "$(figure startup-x mapped_ms program=baseline-cells fonts=all)" ""
    row "launch to window settled" "$(figure startup-x settled_ms program=ovalith fonts=all)" \
        "$(figure startup-x settled_ms program=baseline-blank fonts=all)" \
        "$(figure startup-x settled_ms program=baseline-cells fonts=all)" "<= 1.0 x bare blank, <= 0.4 x fastest peer"

    heading "Scale: 50, 500, all families and all + $synthetic synthetic ones"
    for set in 50 500 all "$large"; do
        row "families listed, font set $set" "$(families startup program=ovalith "fonts=$set")" \
            "$(families startup program=baseline-blank "fonts=$set")" "" "" no-ratio
    done
    for set in 50 500 all "$large"; do
        row "launch to settled, font set $set" "$(figure startup-x settled_ms program=ovalith "fonts=$set")" \
            "$(figure startup-x settled_ms program=baseline-blank "fonts=$set")" "" ""
    done
    for set in 50 500 all "$large"; do
        row "main to first paint, font set $set" "$(figure startup main_to_first_paint_ms program=ovalith "fonts=$set")" \
            "$(figure startup main_to_first_paint_ms program=baseline-blank "fonts=$set")" "" ""
    done
    for set in 50 500 all; do
        browse_row "browse 160 pt cold p99, font set $set" p99 "$set" 160 cold ""
    done
    scale_slope() { # program field kind
        for set in 50 500 all "$large"; do
            echo "$(families startup "program=$1" "fonts=$set") $(figure "$3" "$2" "program=$1" "fonts=$set")"
        done | slope
    }
    row "launch to settled, ms per 1,000 families" "$(scale_slope ovalith settled_ms startup-x)" \
        "$(scale_slope baseline-blank settled_ms startup-x)" "" "linear, small slope"
    row "main to first paint, ms per 1,000 families" "$(scale_slope ovalith main_to_first_paint_ms startup)" \
        "$(scale_slope baseline-blank main_to_first_paint_ms startup)" "" ""

    heading "Large collection: all families + $synthetic synthetic ones, $(families startup program=baseline-blank "fonts=$large") families (as Qt lists them)"
    # Qt's own enumeration, which the bare program times alone: what any Qt program pays for its
    # first font.
    enumeration=$(figure startup enumeration_ms program=baseline-blank "fonts=$large")
    large_settled=$(figure startup-x settled_ms program=ovalith "fonts=$large")
    phase_rows "fonts=$large"
    row "  bare: Qt's font enumeration (families())" "" "$enumeration" "" "" no-ratio
    row "launch to window settled" "$large_settled" \
        "$(figure startup-x settled_ms program=baseline-blank "fonts=$large")" "" "<= 0.12 x bare blank"
    row "launch to settled / Qt's font enumeration" "$(ratio "$large_settled" "$enumeration")" "" "" "<= 1.4" no-ratio
    # Start-up growth from the installed families to the large collection, in ms per 1,000 families.
    growth_per_thousand() { # kind field program
        local small_families large_families small_ms large_ms
        small_families=$(families startup "program=$3" fonts=all)
        large_families=$(families startup "program=$3" "fonts=$large")
        small_ms=$(figure "$1" "$2" "program=$3" fonts=all)
        large_ms=$(figure "$1" "$2" "program=$3" "fonts=$large")
        if is_number "$small_families" && is_number "$large_families" && is_number "$small_ms" && is_number "$large_ms" &&
            [ "$small_families" != "$large_families" ]; then
            awk -v a="$small_ms" -v b="$large_ms" -v m="$small_families" -v n="$large_families" \
                'BEGIN { printf "%.1f", 1000 * (b - a) / (n - m) }'
        else echo pending; fi
    }
    settled_growth=$(growth_per_thousand startup-x settled_ms ovalith)
    enumeration_growth=$(growth_per_thousand startup enumeration_ms baseline-blank)
    row "launch to settled, ms per 1,000 families" "$settled_growth" \
        "$(growth_per_thousand startup-x settled_ms baseline-blank)" "" "" no-ratio
    row "main to first paint, ms per 1,000 families" "$(growth_per_thousand startup main_to_first_paint_ms ovalith)" \
        "$(growth_per_thousand startup main_to_first_paint_ms baseline-blank)" "" "" no-ratio
    row "  bare: Qt's font enumeration, ms per 1,000" "" "$enumeration_growth" "" "" no-ratio
    above=pending
    if is_number "$settled_growth" && is_number "$enumeration_growth"; then
        above=$(awk -v a="$settled_growth" -v b="$enumeration_growth" 'BEGIN { printf "%.1f", a - b }')
    fi
    row "launch to settled above the enumeration, per 1,000" "$above" "" "" "<= 5" no-ratio
    browse_row "browse 160 pt cold p99, first $large_steps" p99 "$large" 160 cold "<= 16"
    browse_row "browse 160 pt cold max, first $large_steps" max "$large" 160 cold ""
    browse_row "resident memory after start (MiB)" rss_before "$large" 160 cold "<= 1.05 x bare blank"
    # The walk's memory may grow by a tenth over the program's own walk through the installed
    # families, plus what the bigger database costs the bare program.
    walk_limit=pending
    own=$(figure browse rss_after program=ovalith fonts=all size=160 pass=cold)
    bare_large=$(figure browse rss_before program=baseline-blank "fonts=$large" size=160 pass=cold)
    bare_small=$(figure browse rss_before program=baseline-blank fonts=all size=160 pass=cold)
    if is_number "$own" && is_number "$bare_large" && is_number "$bare_small"; then
        walk_limit=$(awk -v o="$own" -v l="$bare_large" -v s="$bare_small" 'BEGIN { printf "%.1f", 1.1 * o + l - s }')
    fi
    browse_row "resident memory after $large_steps steps (MiB)" rss_after "$large" 160 cold "<= $walk_limit"
    large_holddown_row() { # text field goal
        row "$1" "$(figure holddown "$2" program=ovalith "fonts=$large")" \
            "$(figure holddown "$2" program=baseline-blank "fonts=$large")" "" "$3"
    }
    large_holddown_row "holding Down: last press to its family shown" lag_ms "<= 20"
    large_holddown_row "holding Down: press to family shown, max" press_to_frame_max_ms ""

    heading "Holding Down: $presses presses 12 ms apart (xdotool under Xvfb), medians of $hold_runs runs"
    holddown_row() { # text field goal
        row "$1" "$(figure holddown "$2" program=ovalith fonts=all)" \
            "$(figure holddown "$2" program=baseline-blank fonts=all)" \
            "$(figure holddown "$2" program=baseline-cells fonts=all)" "$3"
    }
    holddown_row "last press to its family shown" lag_ms "<= 20"
    holddown_row "press to its family shown, p50" press_to_frame_p50_ms ""
    holddown_row "press to its family shown, max" press_to_frame_max_ms ""
    holddown_row "longest wait of a press in the queue" queue_max_ms "no queue"
    holddown_row "rows moved (of $presses presses)" rows ""
    holddown_row "frames shown" frames ""

    heading "Font list filter, large collection ($(figure filter families keys=type "fonts=$large") families): a key to the window repainted"
    filter_row() { # text field keys goal
        row "$1" "$(figure filter "$2" "keys=$3" "fonts=$large")" "" "" "$4" no-ratio
    }
    filter_row "Ctrl+E to the field, max (first folds names)" max ctrl+e "<= 16"
    filter_row "the first letter, from the whole list" max first "<= 16"
    filter_row "typing a letter, p50" p50 type ""
    filter_row "typing a letter, p90" p90 type ""
    filter_row "typing a letter, max" max type "<= 16"
    filter_row "Backspace, max" max backspace "<= 16"
    filter_row "Escape: the whole list back, max" max escape "<= 16"
    for box in filter sample comparison about; do
        row "paste of 200,000 code points: $box" "$(figure paste ms "box=$box" "fonts=$large")" "" "" "<= 500" no-ratio
    done

    heading "Font file opened: $(basename "$(cjk_font)") ($(figure fontfile bytes op=open fonts=all) bytes, $(figure fontfile families op=open fonts=all) families, $(figure fontfile glyphs op=open fonts=all) glyphs), medians of $(grep -c '^fontfile fonts=all op=open' "$raw" || true) runs"
    for set in all "$large"; do
        row "opened and shown in the window, font set $set" "$(figure fontfile ms op=open "fonts=$set")" "" "" "< 500"
    done
    row "information read, first time" "$(figure fontfile ms op=info pass=first fonts=all)" "" "" "< 100"
    row "information read again, median of 20" "$(figure fontfile ms op=info pass=again fonts=all)" "" "" ""
    row "information window read, filled and painted" "$(figure fontfile ms op=window fonts=all)" "" "" "< 100"
    for field in p50 p99 max; do
        row "browse $large_steps of the large collection, $field" \
            "$(figure fontfile "$field" op=browse opened=yes "fonts=$large")" "" "" "" no-ratio
        row "  the same walk with no file opened" "$(figure fontfile "$field" op=browse opened=no "fonts=$large")" \
            "" "" "" no-ratio
    done

    heading "Features and axes window: Inter, 500 characters at 48 pt, medians of $(grep -c '^features fonts=all op=open' "$raw" || true) runs; feature cache of the large collection"
    row "window opened and painted" "$(figure features ms op=open fonts=all)" "" "" "<= 100" no-ratio
    for op in axis:"axis slider step" feature:"feature switched"; do
        for field in p50 p99 max; do
            goal=
            [ "$field" = p99 ] && goal="<= 16"
            row "${op#*:}: shaped and painted, $field" "$(figure features "$field" "op=${op%%:*}" fonts=all)" "" "" \
                "$goal" no-ratio
        done
    done
    row "cache: font files read at the first build" "$(figure features files op=cache pass=first "fonts=$large")" "" "" "" no-ratio
    row "cache: families it knows" "$(figure features families op=cache pass=first "fonts=$large")" "" "" "" no-ratio
    row "cache: first build in the background" "$(figure features ms op=cache pass=first "fonts=$large")" "" "" "<= 60000" no-ratio
    row "cache: longest wait of the window meanwhile" "$(figure features longest_wait_ms op=cache pass=first "fonts=$large")" \
        "" "" "<= 50" no-ratio
    row "cache: loaded and answering at a later start" "$(figure features answering_ms op=cache pass=again "fonts=$large")" \
        "" "" "<= 300" no-ratio
    row "cache: checked against every file then" "$(figure features ms op=cache pass=again "fonts=$large")" "" "" "" no-ratio
    row "cache: font files read again then" "$(figure features files op=cache pass=again "fonts=$large")" "" "" "0" no-ratio

    for set in all "$large"; do
        heading "Family overview, font set $set ($(figure overview families op=open "fonts=$set") families): 1000 x 800 at 24 pt, the 500-character sample"
        overview_row() { # text field goal words...
            local text=$1 field=$2 goal=$3
            shift 3
            row "$text" "$(figure overview "$field" "fonts=$set" "$@")" "" "" "$goal" no-ratio
        }
        overview_row "opened to its first complete paint" ms "<= 100" op=open
        overview_row "coverage index ready after first needed" ready_ms "<= 400" op=index
        overview_row "  longest wait of an event meanwhile" longest_wait_ms "<= 50" op=index
        overview_row "  index memory (MiB)" rss_mib "<= 30" op=index
        for by in pagedown wheel; do
            overview_row "every row by $by, cold: frames" frames "" op=scroll "by=$by"
            overview_row "  frame p50" p50 "" op=scroll "by=$by"
            overview_row "  frame p99" p99 "<= 16" op=scroll "by=$by"
            overview_row "  frame max" max "<= 33" op=scroll "by=$by"
            overview_row "  resident memory growth (MiB)" rss_growth_mib "<= 60" op=scroll "by=$by"
        done
        for words in e is:mono has: lang:ru script:Arab is:bold+is:italic sans+is:italic lang:ja+has:; do
            overview_row "filter $words: both windows repainted" ms "<= 16" op=filter "words=$words"
            overview_row "  its page's rows all drawn" complete_ms "" op=filter "words=$words"
        done
    done
    heading "Unicode characters window on $(basename "$(cjk_font)") ($(figure unicode blocks op=open) blocks), medians of $(grep -c '^unicode op=open' "$raw" || true) runs"
    unicode_row() { # text op field goal
        row "$1" "$(figure unicode "$3" "op=$2")" "" "" "$4" no-ratio
    }
    unicode_row "Ctrl+U to the grid's first complete paint" open ms "<= 100"
    unicode_row "switching block, p50" block p50 ""
    unicode_row "switching block, p99" block p99 ""
    unicode_row "switching block, max" block max "<= 16"
    unicode_row "Page Down held over the font's blocks, p50" pagedown p50 ""
    unicode_row "Page Down held over the font's blocks, p99" pagedown p99 "<= 16"
    unicode_row "Page Down frames" pagedown frames ""
    unicode_row "name index built (in its thread)" index ms "<= 200"
    unicode_row "  longest the window waited meanwhile" index longest_wait_ms "<= 50"
    unicode_row "search keystroke, p50" search p50 ""
    unicode_row "search keystroke, max" search max "<= 16"
    unicode_row "memory above start (MiB)" memory above_start_mib "<= 40"
    unicode_row "  resident with the file opened (MiB)" memory opened_mib ""
    unicode_row "  resident with the window open" memory window_mib ""
    unicode_row "  resident after the blocks switched" memory switched_mib ""
    unicode_row "  resident after paging through the font" memory paged_mib ""
    unicode_row "  resident after the name index" memory indexed_mib ""
    unicode_row "  resident at start (MiB)" memory start_mib ""

    heading "Acting on a font from the File menu: a 500-character sample at 160 pt, medians of $(grep -c '^actions op=install' "$raw" || true) runs"
    row "specimen exported to PDF, $(figure actions pages op=export format=pdf) pages" \
        "$(figure actions ms op=export format=pdf)" "" "" "<= 300"
    row "specimen exported to PNG, $(figure actions pixels op=export format=png) px" \
        "$(figure actions ms op=export format=png)" "" "" "<= 150"
    row "the font file installed, until shown so" "$(figure actions ms op=install)" "" "" "<= 1000"
    for op in "export format=pdf" "export format=png" install; do
        # shellcheck disable=SC2086 # the words of op are separate key=value words
        row "  window not answering, longest: ${op#export format=}" "$(figure actions stall_ms op=$op)" "" "" "<= 50"
    done

    heading "Settings file, sample text of the named size (median of 5)"
    for op in writeSettings readSettings; do
        sizes="262144 1048576 4194304"
        # The reader takes files up to 1 MiB.
        [ "$op" = writeSettings ] || sizes="262144 1048576"
        for bytes in $sizes; do
            ms=$(figure settings ms "op=$op" "bytes=$bytes")
            per=$(is_number "$ms" && awk -v t="$ms" -v b="$bytes" 'BEGIN { printf ", %.1f ms per MiB", t * 1048576 / b }' || true)
            goal=""
            [ "$bytes" != 1048576 ] || goal="< 50"
            row "${op%Settings} $((bytes / 1024)) KiB$per" "$ms" "" "" "$goal"
        done
    done
    row "read 1 GiB file, refused at 1 MiB" "$(figure settings ms op=readOversizedSettings bytes=1073741824)" "" "" ""
    echo "$rule"
} | tee "$results/table.txt"
