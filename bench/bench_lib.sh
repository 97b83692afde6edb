# shellcheck shell=bash
# Sourced by the benchmark scripts once $build holds the build folder: the scratch folder with the
# application folder $app installed into it, the processes to end on exit, and the program's build.
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/desktop.sh"

work=$(mktemp -d)
app="$work/PressLane"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
# The program may come from another build (BENCH_PROGRAM_BUILD, e.g. an older revision's), measured
# against the same peer and servers of BUILD_FOLDER.
program_build="$(cd "${BENCH_PROGRAM_BUILD:-$build}" && pwd)"
cmake --install "$program_build" --prefix "$app" >/dev/null || { echo "install failed"; exit 1; }

# start_display: Xvfb on a free display with icewm, exported as DISPLAY; both join `pids`.
start_display() {
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    pids+=("$!")
    for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    DISPLAY=":$(head -1 "$work/display")"
    export DISPLAY
    local scripts
    scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")/../scripts" && pwd)"
    ICEWM_PRIVCFG="$scripts/icewm" icewm >/dev/null 2>&1 &
    pids+=("$!")
    sleep 1
}

wait_for() {  # wait_for SECONDS COMMAND...: true once the command succeeds
    local deadline=$((SECONDS + $1))
    shift
    while [ $SECONDS -lt "$deadline" ]; do
        "$@" && return 0
        sleep "${poll:-0.1}"
    done
    return 1
}
