#!/bin/sh
# Runs one fuzz target for a bounded time, starting from its committed corpus and adding what it finds to
# the corpus in the build tree, and prints the coverage it started from (INITED) and reached (DONE) with
# libFuzzer's final figures. A crash, a leak, a hang or a sanitizer report fails with libFuzzer's whole report;
# the input that caused it is kept beside the build corpus.
# Usage: run-fuzzer.sh FUZZER SECONDS MAX_LEN BUILD_CORPUS COMMITTED_CORPUS
# From the environment: OVALITH_FUZZ_SECONDS replaces SECONDS; OVALITH_FUZZ_MERGE=1 afterwards replaces the
# committed corpus by a small set of inputs from both corpora that reaches every edge they reach.
set -u

fuzzer=$1
seconds=${OVALITH_FUZZ_SECONDS:-$2}
max_len=$3
corpus=$4
committed=$5
name=$(basename "$fuzzer")

mkdir -p "$corpus" "$corpus.crashes"
log=$corpus.log
"$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$corpus.crashes/" "$corpus" "$committed" >"$log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
    cat "$log"
    echo "FAIL: $name exited with status $status; the input is in $corpus.crashes/"
    exit 1
fi
echo "$name, $seconds s:"
grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$log"
grep '^stat::' "$log"

if [ "${OVALITH_FUZZ_MERGE:-0}" = 1 ]; then
    merged=$corpus.merged
    rm -rf "$merged"
    mkdir -p "$merged"
    # Edges only, not how often each is taken: a fifth as many inputs, and a run from them finds the
    # counts again within seconds.
    if ! "$fuzzer" -merge=1 -use_counters=0 -max_len="$max_len" "$merged" "$committed" "$corpus" >"$log" 2>&1; then
        cat "$log"
        echo "FAIL: $name could not merge the corpora"
        exit 1
    fi
    rm -f "$committed"/*
    cp "$merged"/* "$committed"/
    echo "$committed: $(ls "$committed" | wc -l) inputs, $(cat "$committed"/* | wc -c) bytes"
fi
