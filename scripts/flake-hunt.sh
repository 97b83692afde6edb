#!/usr/bin/env bash
# Hunts flaky tests: builds once, then runs the Qt adapter tests and the end-to-end tests N times on
# the machine as it is ("quiet") and N times with two processors kept busy by stress-ng ("busy"),
# one quiet and one busy pass after another, on a virtual display. Prints each test's failures out
# of its runs, for both, after every pass and at the end; every run's output is kept in
# build/flake-hunt/. Each test is bounded by its own time-out (600 s where it has none).
#
#   bash scripts/flake-hunt.sh [N] [TESTS]
#
# N: passes of each kind, 10 unless given. TESTS: a ctest -R pattern, every Qt and end-to-end test
# unless given. FLAKE_HUNT_DISPLAY picks the X display number (96 unless set); FLAKE_HUNT_MODES
# the kinds of pass ("quiet busy" unless set).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-10}"
tests="${2:-^(qt|e2e)\.}"
modes="${FLAKE_HUNT_MODES:-quiet busy}"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [N] [TESTS]" >&2; exit 2; }

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRESSLANE_TESTS=ON >/dev/null
cmake --build build -j "$(nproc)"

source scripts/desktop.sh
start_virtual_desktop "${FLAKE_HUNT_DISPLAY:-96}"
out="$PWD/build/flake-hunt"
rm -rf "$out"
mkdir -p "$out"

load_pid=
stop_load() {
    if [ -n "$load_pid" ]; then
        kill "$load_pid" 2>/dev/null || true
        wait "$load_pid" 2>/dev/null || true
        load_pid=
    fi
}
# The desktop's own exit trap stays: the load ends first, then the display. Its text is taken now.
# shellcheck disable=SC2064
trap "stop_load; $(trap -p EXIT | sed "s/^trap -- '\(.*\)' EXIT$/\1/")" EXIT

declare -A ran failed seen
names=()
# tally MODE LOG: counts each test's run and failure in a ctest log.
tally() {
    local mode="$1" name result
    while read -r name result; do
        [ -n "${seen[$name]+x}" ] || { seen[$name]=1; names+=("$name"); }
        ran[$mode $name]=$((${ran[$mode $name]:-0} + 1))
        [ "$result" = Passed ] || failed[$mode $name]=$((${failed[$mode $name]:-0} + 1))
    done < <(sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.*[ *]*(Passed|Failed|Timeout|Exception|Not Run|[A-Za-z]+).*/\1 \2/p' "$2")
}
table() {
    local name mode
    printf '%-72s' test
    for mode in $modes; do printf ' %9s' "$mode"; done
    printf '\n'
    for name in "${names[@]}"; do
        printf '%-72s' "$name"
        for mode in $modes; do
            printf ' %9s' "${failed[$mode $name]:-0}/${ran[$mode $name]:-0}"
        done
        printf '\n'
    done
}

for i in $(seq 1 "$runs"); do
    for mode in $modes; do
        if [ "$mode" = busy ]; then
            # Two processors busy for at most a day; stopped as soon as the pass ends.
            stress-ng --cpu 2 --timeout 86400 --quiet &
            load_pid=$!
        fi
        log="$out/$mode-$i.log"
        (cd build && ctest -R "$tests" --timeout 600 --output-on-failure) >"$log" 2>&1 || true
        stop_load
        tally "$mode" "$log"
        echo "== pass $i of $runs, $mode: $(grep -E 'tests passed' "$log" || echo 'no result')"
        table >"$out/table.txt"
    done
done

echo
echo "Failures out of runs, $runs pass(es) of each kind ($out):"
table
