#!/usr/bin/env bash
# Long lists: the installed lane_desk with 1,000, 10,000 and 50,000 bookmarks and scraps, against
# `cat` reading the same files. For each size the program is started once; then a click on "북마크"
# and the seconds to its window and to the end of the list's loading, the close and the seconds
# until the file has been written back, and a click on "MY스크랩" and the seconds until the
# preview asks for the first scrap (the pane opens it once the list is whole). The bookmarks
# window gives no sign of the end of its loading, so that end is the last moment the program's
# UI thread used the processor before it went quiet for half a second (to about 10 ms; the
# window's own appearance is seen by polling, to a few tens of ms). Not a test: it
# prints figures, their growth and the goals (at most 1 s at 10,000; growth no worse than linear).
# It runs on a private Xvfb display with icewm.
# Usage: bash bench/long_lists.sh BUILD_FOLDER [SIZES...]
set -uo pipefail
build="$(cd "${1:?build folder}" && pwd)"
shift
[ $# -gt 0 ] || set -- 1000 10000 50000
sizes=("$@")
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/bench_lib.sh"
# A loading that takes longer is reported as not finished.
limit_s=60

port=$(sed -n 's/^PRESSLANE_TEST_SERVER_PORT:[A-Z]*=//p' "$program_build/CMakeCache.txt")
cp "$program_build/tests/e2e/lane_desk_loopback" "$app/lane_desk" || exit 1
"$build/tests/e2e/e2e_articles_server" 100000 "$work/requests.log" "$port" >"$work/port" &
pids+=("$!")
for _ in $(seq 1 50); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { echo "the loopback server did not start on port $port"; exit 1; }
base="http://127.0.0.1:$port"
printf '%s/article?id=1|0\r\n' "$base" >"$app/lane_desk_setting.res"
printf '0|0|24000|14400\r\n' >"$app/lane_desk_x_y_setting.res"

start_display

now() { date +%s.%N; }
since() { echo "scale=3; ($(now) - $1) / 1" | bc; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
window_titled() {  # the program's visible window whose title starts with the text
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        case "$(xdotool getwindowname "$id" 2>/dev/null)" in "$1"*) echo "$id"; return 0 ;; esac
    done
    return 1
}
# until_true SECONDS COMMAND...: polls every 10 ms; false when the time runs out.
until_true() {
    local end
    end=$(echo "$(now) + $1" | bc)
    shift
    until "$@"; do
        [ "$(echo "$(now) > $end" | bc)" = 1 ] && return 1
        sleep 0.01
    done
}
ui_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/task/$app_pid/stat" 2>/dev/null; }
# open_window START TITLE: after a click at START, sets $shown to the seconds until a window of
# that title was seen and $loaded to those until the UI thread last used the processor before it
# went quiet for half a second with the window shown; "-" for what did not happen in time.
open_window() {
    local start="$1" title="$2" last ticks at t
    shown="-" loaded="-"
    last=$(ui_ticks)
    at=$(now)
    while :; do
        t=$(now)
        [ "$(echo "$t - $start > $limit_s" | bc)" = 1 ] && return 1
        if [ "$shown" = "-" ] && window_titled "$title" >/dev/null; then
            shown=$(since "$start")
        fi
        ticks=$(ui_ticks)
        if [ "$ticks" != "$last" ]; then
            last=$ticks
            at=$t
        elif [ "$shown" != "-" ] && [ "$(echo "$t - $at >= 0.5" | bc)" = 1 ]; then
            loaded=$(echo "scale=3; ($at - $start) / 1" | bc)
            return 0
        fi
        sleep 0.01
    done
}
requested() { grep -qxF -- "$1" "$work/requests.log" 2>/dev/null; }
inode_changed() { [ "$(stat -c %i "$app/bookmark.res" 2>/dev/null)" != "$1" ]; }
cat_seconds() {
    local t
    for _ in 1 2 3 4 5; do
        t=$(now)
        cat "$1" >/dev/null
        since "$t"
    done | median
}

echo "records | cat bookmarks | window shown | list loaded | closed and written | cat scraps | scrap list loaded"
for n in "${sizes[@]}"; do
    seq 1 "$n" | awk -v b="$base" '{printf "즐겨찾기 %d|%s/bookmarked?n=%d\r\n", $1, b, $1}' |
        iconv -f UTF-8 -t CP949 >"$app/bookmark.res"
    seq 1 "$n" | awk -v b="$base" '{printf "2026-12-13|기사 %d|%s/bookmarked?s=%d\r\n", $1, b, $1}' |
        iconv -f UTF-8 -t CP949 >"$app/scrapbook.res"
    : >"$work/requests.log"
    "$app/lane_desk" >>"$work/lane_desk.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    until_true 60 window_titled "프레스레인 v4.47 [" >/dev/null
    win=$(window_titled "프레스레인 v4.47 [")
    # Past the splash, and the start page loaded.
    until_true 60 requested "/article?id=1"
    sleep 7
    xdotool windowactivate --sync "$win" 2>/dev/null

    written="-" scraps="-"
    start=$(now)
    xdotool mousemove --window "$win" 187 93 click 1
    open_window "$start" "프레스레인 북마크"
    if [ "$shown" != "-" ]; then
        inode=$(stat -c %i "$app/bookmark.res")
        start=$(now)
        wmctrl -i -c "$(window_titled "프레스레인 북마크")"
        until_true "$limit_s" inode_changed "$inode" && written=$(since "$start")
    fi
    start=$(now)
    xdotool mousemove --window "$win" 420 57 click 1
    until_true "$limit_s" requested "/bookmarked?s=1" && scraps=$(since "$start")
    echo "$n | $(cat_seconds "$app/bookmark.res") | $shown | $loaded | $written | $(cat_seconds "$app/scrapbook.res") | $scraps"
    echo "$n $loaded $scraps" >>"$work/figures"

    kill "$app_pid" 2>/dev/null
    for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    sleep 1
done

# Growth from each size to the next against the growth of the count (linear: the same).
awk 'NR > 1 && $2 + 0 > 0 && p2 + 0 > 0 && $3 + 0 > 0 && p3 + 0 > 0 {
        printf "from %d to %d records (x%.0f): bookmarks x%.1f, scraps x%.1f\n", pn, $1, $1 / pn, $2 / p2, $3 / p3
     } {pn = $1; p2 = $2; p3 = $3}' "$work/figures"
echo "goal: list loaded in at most 1 s at 10,000 records; growth no more than the records' (linear)"
