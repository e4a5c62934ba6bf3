#!/bin/sh
# Runs every fuzz target for a fixed number of executions on its seed corpus (and its
# dictionary when it has one). New inputs go to a throw-away folder, so the corpus in the
# tree stays as committed. Usage: tools/fuzz-smoke.sh <fuzz build folder> <runs>
set -eu
build=$1
runs=$2
here=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for target in "$build"/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name=${target##*/fuzz_}
    dict=""
    [ -f "$here/fuzz/$name.dict" ] && dict="-dict=$here/fuzz/$name.dict"
    mkdir -p "$scratch/$name"
    echo "== fuzz_$name: $runs runs"
    if ! "$target" -runs="$runs" -seed=1 -rss_limit_mb=256 -timeout=1 -max_len=4096 \
        -artifact_prefix="$scratch/" $dict "$scratch/$name" "$here/fuzz/corpus/$name" \
        >"$scratch/$name.log" 2>&1; then
        cat "$scratch/$name.log"
        for a in "$scratch"/crash-* "$scratch"/timeout-* "$scratch"/oom-* "$scratch"/leak-*; do
            [ -f "$a" ] && mkdir -p "$build/fuzz-artifacts" && cp "$a" "$build/fuzz-artifacts/"
        done
        status=1
    else
        grep -E '^#[0-9]+.*DONE' "$scratch/$name.log" || tail -1 "$scratch/$name.log"
    fi
done
exit $status
