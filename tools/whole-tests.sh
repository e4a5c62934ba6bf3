#!/bin/sh
# Runs every test executable of a build as one process: once in file order, then shuffled
# with two random seeds, so a test that leans on what an earlier test left behind fails here
# even though it passes alone under ctest. Run it after ctest, never beside it: a whole
# executable opens ptys and starts simulators like ctest's own jobs do.
# Usage: tools/whole-tests.sh <build folder> [jobs]
# WHOLE_TEST_SEEDS="12 345" repeats a run with those seeds; WHOLE_TEST_SEEDS="" runs each
# executable whole only.
set -eu
build=$1
jobs=${2:-$(nproc)}
seed() { echo $(($(od -An -N2 -tu2 /dev/urandom) + 1)); }
seeds=${WHOLE_TEST_SEEDS-"$(seed) $(seed)"}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export QT_QPA_PLATFORM=offscreen

# One line per run: the executable, then its extra arguments.
for t in "$build"/tests/test_*; do
    [ -f "$t" ] && [ -x "$t" ] || continue
    echo "$t"
    for s in $seeds; do
        echo "$t --gtest_shuffle --gtest_random_seed=$s"
    done
done >"$logs/runs"
if [ -n "$seeds" ]; then
    echo "== every test executable whole, then shuffled (seeds: $seeds; repeat with WHOLE_TEST_SEEDS=\"$seeds\")"
else
    echo "== every test executable whole"
fi

start=$(date +%s)
# Each run logs to its own file; a failed one is marked by a .failed file beside its log.
tr '\n' '\0' <"$logs/runs" | xargs -0 -P "$jobs" -I{} sh -c '
    log="$1/$(echo "$2" | tr " /=" "___").log"
    # A run that hangs is ended after 15 minutes (exit 124).
    timeout 900 $2 >"$log" 2>&1 || echo "$2 (exit $?)" >"$log.failed"
' run "$logs" {}

status=0
for failed in "$logs"/*.failed; do
    [ -f "$failed" ] || continue
    status=1
    log=${failed%.failed}
    echo "== FAILED: $(cat "$failed")"
    pattern='^\[  FAILED  \]|Failure|ERROR: AddressSanitizer|runtime error'
    if grep -q 'ERROR: LeakSanitizer' "$log"; then
        # The direct leaks name the owner; the indirect ones after them only what it held.
        grep -A 24 '^Direct leak' "$log" | head -80
    elif grep -qE "$pattern" "$log"; then
        grep -E "$pattern" "$log" | head -40
    else
        tail -40 "$log"
    fi
done
echo "== $(wc -l <"$logs/runs") runs in $(($(date +%s) - start)) s: $([ $status = 0 ] && echo passed || echo FAILED)"
exit $status
