#!/usr/bin/env bash
# Page loads in the installed lane_desk (linked for a product server on loopback) against the bare
# web view (bench/bare_shell.cpp, with the program's profile settings and sized as the program's
# browser) on the same walk of fixture pages (bench/soak_pages.py: each page goes on to the next by
# itself 300 ms after its load event). Each load is timed from the page's request to its report of
# the load event, as the page server sees them, so both are timed alike. Each round starts both
# programs afresh (an empty cache each), in turns (lane_desk first in odd rounds), after three
# untimed pages. Prints each round's medians and their ratio, and the ratio of the medians of all
# rounds against the goal. Not a test: it asserts nothing.
# Usage: bash bench/page_load.sh BUILD_FOLDER [ROUNDS] [PAGES_A_WALK]
set -uo pipefail
build="$(cd "${1:?build folder}" && pwd)"
rounds="${2:-3}"
walk="${3:-40}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/bench_lib.sh"
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; for p in "${pids[@]}"; do
    for _ in $(seq 1 100); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done; done; rm -rf "$work"' EXIT

pages=300
[ "$walk" -gt $((pages - 10)) ] && walk=$((pages - 10))
walk_from=$((pages - walk))
port=$(sed -n 's/^PRESSLANE_TEST_SERVER_PORT:[A-Z]*=//p' "$program_build/CMakeCache.txt")
cp "$program_build/tests/e2e/lane_desk_loopback" "$app/lane_desk" || exit 1

# The product server (its start-up requests answered as in the soak) and the fixture pages.
printf 'd|Soak One|http://127.0.0.1:%s/stream?one\r\n' "$port" >"$work/list.res"
"$build/tests/e2e/e2e_media_server" "$port" "$work/list.res" >"$work/media.log" 2>&1 &
pids+=("$!")
python3 "$here/soak_pages.py" "$work/pages.log" "$pages" >"$work/pages.port" &
pids+=("$!")
for _ in $(seq 1 100); do [ -s "$work/pages.port" ] && grep -q ready "$work/media.log" && break; sleep 0.1; done
grep -q ready "$work/media.log" || { echo "the media server did not start on port $port"; exit 1; }
[ -s "$work/pages.port" ] || { echo "the page server did not start"; exit 1; }
base="http://127.0.0.1:$(head -1 "$work/pages.port")"

[ -n "${DISPLAY:-}" ] || start_display

window_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1; }
main_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        case "$(xdotool getwindowname "$id" 2>/dev/null)" in "프레스레인 v4.47 ["*) echo "$id"; return 0 ;; esac
    done
    return 1
}
titled() { xdotool getwindowname "$win" 2>/dev/null | grep -qP -- "$1"; }
ended() {
    kill "$1" 2>/dev/null
    wait_for 20 bash -c "! kill -0 $1 2>/dev/null"
}
walked() { tail -n +"$((mark + 1))" "$work/pages.log" | grep -q " /t/$pages\$"; }
missed=0

# walk_lane_desk FILE: one walk in a fresh lane_desk; its part of the page log goes to FILE.
walk_lane_desk() {
    rm -f "$app"/*.res
    printf '%s/p/1|0\r\n' "$base" >"$app/lane_desk_setting.res"
    printf '0|0|24000|14400\r\n' >"$app/lane_desk_x_y_setting.res"
    "$app/lane_desk" >>"$work/lane_desk.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    wait_for 60 main_window >/dev/null || { echo "lane_desk did not show its main window"; exit 1; }
    win=$(main_window)
    wait_for 30 titled '::: soak 1$' || { echo "lane_desk did not load its start page"; exit 1; }
    sleep 6  # the splash closes after five seconds
    width=$(xwininfo -id "$win" | awk '/Width:/ {print $2}')
    height=$(xwininfo -id "$win" | awk '/Height:/ {print $2}')
    mark=$(wc -l <"$work/pages.log")
    xdotool windowactivate --sync "$win" 2>/dev/null
    xdotool key ctrl+l
    sleep 0.2
    xdotool type --delay 5 "$base/t/$((walk_from - 3))"
    xdotool key Return
    wait_for $((walk * 10)) walked || { missed=$((missed + 1)); echo "missed: a walk in lane_desk"; }
    tail -n +"$((mark + 1))" "$work/pages.log" >"$1"
    ended "$app_pid"
}

# walk_bare FILE: the same in a fresh bare view, given the size of lane_desk's browser (the window
# less its bars) before the first timed page.
walk_bare() {
    mark=$(wc -l <"$work/pages.log")
    "$build/bench/bare_shell" "$base/t/$((walk_from - 3))" >>"$work/bare.log" 2>&1 &
    bare_pid=$!
    pids+=("$bare_pid")
    wait_for 30 window_of "$bare_pid" >/dev/null &&
        xdotool windowsize "$(window_of "$bare_pid")" "${width:-1600}" $((${height:-960} - 168))
    wait_for $((walk * 10)) walked || { missed=$((missed + 1)); echo "missed: a walk in the bare view"; }
    tail -n +"$((mark + 1))" "$work/pages.log" >"$1"
    ended "$bare_pid"
}

# Load times in ms: from a page's request to its report of the load event.
load_times() {
    awk -v from="$walk_from" '$2 ~ /^\/t\// {split($2, a, "/"); if (a[3] + 0 >= from) asked[a[3]] = $1}
         $2 ~ /^\/loaded\// {split($2, a, "/"); if (a[3] in asked) {printf "%.1f\n", ($1 - asked[a[3]]) * 1000; delete asked[a[3]]}}' "$@"
}
median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print 0; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }'; }

echo "page loads, from the request to the load event: $rounds rounds of a walk of $walk pages each"
for r in $(seq 1 "$rounds"); do
    if [ $((r % 2)) -eq 1 ]; then
        walk_lane_desk "$work/lane.$r"
        walk_bare "$work/bare.$r"
    else
        # The bare view needs lane_desk's size first: measured in the first round.
        walk_bare "$work/bare.$r"
        walk_lane_desk "$work/lane.$r"
    fi
    desk_ms=$(load_times "$work/lane.$r" | median)
    bare_ms=$(load_times "$work/bare.$r" | median)
    echo "round $r: lane_desk $desk_ms ms ($(load_times "$work/lane.$r" | wc -l) loads)," \
        "bare view $bare_ms ms ($(load_times "$work/bare.$r" | wc -l) loads): $(ratio "$desk_ms" "$bare_ms")"
done
desk_ms=$(load_times "$work"/lane.* | median)
bare_ms=$(load_times "$work"/bare.* | median)
echo "all rounds: lane_desk $desk_ms ms, bare view $bare_ms ms (medians)"
echo "ratio: $(ratio "$desk_ms" "$bare_ms") (goal: at most 1.05)"
