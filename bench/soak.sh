#!/usr/bin/env bash
# A day in the tray, compressed: the installed lane_desk (linked for a product server on loopback)
# on the virtual display loads fixture pages (bench/soak_pages.py: some with large images, scripts
# that allocate, frames, or a window they open by themselves, which the program's popup blocking
# loads into its hidden sink) through the address box (each typed address a run of pages that go
# on by themselves), back and forward and the catalogue menus (F8, arrows, Enter), plays and stops
# the loopback radio switching channels, and opens and closes each of its windows, in rounds, until
# its counts or its time run out: page rounds and plays keep pace with the time, window rounds fill
# the rest. Each step waits for what shows (a window mapped or gone, a caption, a menu, the
# station's request or closed connection), never a fixed time. The engine maps every host name to the fixture server
# (--host-resolver-rules, plain HTTP and TLS on one port, its certificate not checked), so the
# catalogue's sites open there and nothing leaves the machine; every record also counts the
# program's connections to anything but loopback, and a stand-in for xdg-open keeps the default
# browser out. After every page round it records the PSS of the program's process tree, the number of
# processes, the threads and open file descriptors of lane_desk and the live renderer processes in
# soak.csv and plots them in soak.png. The summary compares the end (the last record for PSS, the
# least of the last tenth for the counts) with the first tenth of the records (the first round, the
# warm-up, left out). Then bench/page_load.sh times the same walk of fixture pages in lane_desk and
# in the bare web view. Not a test: it prints figures and goals.
# Usage: bash bench/soak.sh BUILD_FOLDER [OUT_FOLDER]   SOAK_SCALE=1 (16 minutes on two cores at
# most: 2000 loads, 300 plays, 200 openings of each window, as many as the time allows)
set -uo pipefail
build="$(cd "${1:?build folder}" && pwd)"
out="$(mkdir -p "${2:-$build/soak}" && cd "${2:-$build/soak}" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/bench_lib.sh"
# Each wait looks again every 30 ms: a window shown or a stream closed goes on at once.
poll=0.03
# The programs end before their folder goes: lane_desk writes its records as it closes.
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; for p in "${pids[@]}"; do
    for _ in $(seq 1 100); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done; done; rm -rf "$work"' EXIT

scale="${SOAK_SCALE:-1}"
scaled() { awk -v n="$1" -v s="$scale" 'BEGIN {v = int(n * s + 0.5); print (v < 1) ? 1 : v}'; }
max_loads=$(scaled 2000)
max_plays=$(scaled 300)
max_openings=$(scaled 200)
max_seconds=$(scaled 960)
pages=300
# The pages of one typed address: the page asked for and those it goes on to.
chain=20
menu_bar=22

port=$(sed -n 's/^PRESSLANE_TEST_SERVER_PORT:[A-Z]*=//p' "$program_build/CMakeCache.txt")
cp "$program_build/tests/e2e/lane_desk_loopback" "$app/lane_desk" || exit 1

# The product server with its radio list and station, and the fixture pages.
stream="http://127.0.0.1:$port/stream"
printf 'd|Soak One|%s?one\r\nd|Soak Two|%s?two\r\n' "$stream" "$stream" >"$work/list.res"
cp "$work/list.res" "$app/radiobook.res"
"$build/tests/e2e/e2e_media_server" "$port" "$work/list.res" >"$work/media.log" 2>&1 &
pids+=("$!")
servers=("$!")
openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=soak -days 2 -keyout "$work/soak.pem" \
    -out "$work/soak.crt" >/dev/null 2>&1 || { echo "openssl could not make the certificate"; exit 1; }
cat "$work/soak.crt" >>"$work/soak.pem"
python3 "$here/soak_pages.py" "$work/pages.log" "$pages" "$work/soak.pem" >"$work/pages.port" &
pids+=("$!")
servers+=("$!")
for _ in $(seq 1 100); do [ -s "$work/pages.port" ] && grep -q ready "$work/media.log" && break; sleep 0.1; done
grep -q ready "$work/media.log" || { echo "the media server did not start on port $port"; exit 1; }
[ -s "$work/pages.port" ] || { echo "the page server did not start"; exit 1; }
pages_port=$(head -1 "$work/pages.port")
base="http://127.0.0.1:$pages_port"
# Popup blocking on (the second field): windows the pages open go to the hidden sink.
printf '%s/p/0|1\r\n' "$base" >"$app/lane_desk_setting.res"
printf '0|0|24000|14400\r\n' >"$app/lane_desk_x_y_setting.res"
# A scrap, so that the scrapbook pane's preview has a page to open.
printf 'soak day|Scrap|%s/p/1\r\n' "$base" >"$app/scrapbook.res"

[ -n "${DISPLAY:-}" ] || start_display

window_titled() {  # the shown window of lane_desk whose title starts so (one look, one process)
    xdotool search --all --onlyvisible --pid "$app_pid" --name "^$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')" 2>/dev/null |
        head -1 | grep .
}
shown() { [ -n "$(window_titled "$1")" ]; }
not_shown() { ! shown "$1"; }
main_window() { window_titled "프레스레인 v4.47 ["; }
titled() { xdotool getwindowname "$win" 2>/dev/null | grep -qP -- "$1"; }
keys() {  # keys KEYS...: typed into the main window, as fast as a quick typist
    xdotool windowactivate --sync "$win" 2>/dev/null
    xdotool key --delay 20 "$@"
}
closed_streams() { grep -c '^closed /stream' "$work/media.log"; }
failures=0
miss() { failures=$((failures + 1)); echo "missed: $*" >>"$work/missed"; }

# The process tree, its PSS in kB and its renderer processes.
tree() {
    local p children
    echo "$1"
    children=$(cat /proc/"$1"/task/*/children 2>/dev/null)
    for p in $children; do tree "$p"; done
}
# A renderer says so, or is a process that the engine's zygote forked (it keeps the zygote's
# command line).
type_of() { tr '\0' '\n' </proc/"$1"/cmdline 2>/dev/null | sed -n 's/^--type=//p'; }
is_renderer() {
    local type
    type=$(type_of "$1")
    [ "$type" = renderer ] ||
        { [ "$type" = zygote ] && [ "$(type_of "$(awk '{print $4}' /proc/"$1"/stat 2>/dev/null)")" = zygote ]; }
}
# Connections of the process tree to anything but loopback (the tree's processes as "pid=N,").
offsite() {
    ss -tanpH 2>/dev/null | grep -E "pid=($(echo "$1" | tr '\n' '|' | sed 's/|$//'))," |
        awk '{print $5}' | grep -cvE '^(127\.|\[::1\]|\[::ffff:127\.|\*|0\.0\.0\.0)'
}
counted_loads() { tail -n +"$((log_mark + 1))" "$work/pages.log" | grep -c ' /loaded/'; }
record() {  # record STEP: one line of the CSV
    local t pss=0 kb renderers=0 p n=0 away
    loads=$(counted_loads)
    t=$(tree "$app_pid")
    away=$(offsite "$t")
    [ "$away" -gt "$most_offsite" ] && most_offsite=$away
    for p in $t; do
        kb=$(awk '/^Pss:/ {print $2}' /proc/"$p"/smaps_rollup 2>/dev/null) || continue
        pss=$((pss + ${kb:-0}))
        n=$((n + 1))
        is_renderer "$p" && renderers=$((renderers + 1))
    done
    echo "$1,$SECONDS,$((loads)),$((plays)),$((openings)),$((pss / 1024)),$n,$(find /proc/"$app_pid"/task -mindepth 1 -maxdepth 1 | wc -l),$(find /proc/"$app_pid"/fd -mindepth 1 -maxdepth 1 | wc -l),$renderers,$away" >>"$out/soak.csv"
}

# One typed address (a run of $chain pages that go on by themselves), and the caption that shows
# the run's last page loaded.
visit() {
    local last=$((($1 + chain - 1) % pages))
    keys ctrl+l
    xdotool type --delay 5 "$base/c/$1/$((chain - 1))"
    xdotool key Return
    wait_for 40 titled "::: soak $last\$" || miss "pages $1 to $last"
}
back_or_forward() {  # back_or_forward KEY PAGE
    keys "$1"
    wait_for 20 titled "::: soak $2\$" || miss "$1 to page $2"
}
# A site of the catalogue from the keyboard: F8 into the category row, Right to a category, Enter
# drops its menu, Down to a site, Enter opens it.
catalogue_pick() {
    local before right down
    before=$(grep -c ' /loaded/site$' "$work/pages.log")
    right=$((picks % 7)) down=$(((picks / 7) % 6))
    # shellcheck disable=SC2046
    keys F8 $(yes Right | head -n "$right") Return $(yes Down | head -n "$down") Return
    picks=$((picks + 1))
    { wait_for 20 bash -c "[ \$(grep -c ' /loaded/site\$' '$work/pages.log') -gt $before ]" &&
        wait_for 10 titled '::: soak site '; } || miss "catalogue site $picks"
}
page_round() {  # three typed addresses, back, forward and a site of the catalogue
    local a=$(((rounds * 37) % pages)) b c
    b=$(((a + 101) % pages)) c=$(((a + 211) % pages))
    rounds=$((rounds + 1))
    visit "$a"; visit "$b"; visit "$c"
    back_or_forward alt+Left $(((b + chain - 1) % pages))
    back_or_forward alt+Right $(((c + chain - 1) % pages))
    catalogue_pick
}

# The media pane on the bottom bar, shown once; choosing a channel plays it, the tray menu stops.
media_geometry() {
    read -r cx cy ch < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /Height:/ {h = $2} END {print x, y, h}')
    bar_top=$((cy + ch - 50 + menu_bar))
    pane_top=$((bar_top - 216))
}
tray_icon() {
    local id w h
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        read -r w h < <(xwininfo -id "$id" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
        if [ "${w:-0}" -le 32 ] && [ "${h:-0}" -le 32 ] && [ "${w:-0}" -gt 0 ]; then echo "$id"; return 0; fi
    done
    return 1
}
shown_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
more_shown() { [ "$(shown_windows)" -gt "$1" ]; }
streams_requested() { grep -c '^/stream' "$work/media.log"; }
# Choosing a channel in the pane plays it (once its request reaches the station); 정지 in the tray
# menu stops it (once the menu shows), and the station sees the connection closed.
play_and_stop() {
    local opened closed windows
    opened=$(streams_requested) closed=$(closed_streams)
    xdotool windowactivate --sync "$win" 2>/dev/null
    windows=$(shown_windows)
    xdotool mousemove $((cx + 60)) $((pane_top + 167)) click 1 key alt+Down
    wait_for 5 more_shown "$windows" || { miss "the channel list $((plays + 1))"; xdotool key Escape; return; }
    if [ $((plays % 2)) -eq 1 ]; then xdotool key --delay 40 Home Down Return; else xdotool key --delay 40 Home Return; fi
    plays=$((plays + 1))
    wait_for 10 bash -c "[ \$(grep -c '^/stream' '$work/media.log') -gt $opened ]" || miss "play $plays"
    windows=$(shown_windows)
    xdotool mousemove "$tray_x" "$tray_y" click 3
    wait_for 5 more_shown "$windows" || miss "the tray menu $plays"
    xdotool key s
    wait_for 10 bash -c "[ \$(grep -c '^closed /stream' '$work/media.log') -gt $closed ]" || miss "stop $plays"
}

# Each window: the keys or click that open it, its title, and how it closes.
open_close() {  # open_close TITLE CLOSE_KEY|wm OPEN_KEYS...
    local title="$1" close="$2"
    shift 2
    keys "$@"
    if wait_for 10 shown "$title"; then
        if [ "$close" = wm ]; then
            wmctrl -i -c "$(window_titled "$title")" 2>/dev/null
        else
            xdotool windowactivate --sync "$(window_titled "$title")" 2>/dev/null
            xdotool key "$close"
        fi
        wait_for 10 not_shown "$title" || miss "closing $title"
    else
        miss "opening $title"
    fi
}
status_click() {  # status_click X TITLE: a window of the status bar
    xdotool windowactivate --sync "$win" 2>/dev/null
    xdotool mousemove --window "$win" "$1" $((height - 38 + menu_bar)) click 1
    if wait_for 10 shown "$2"; then
        wmctrl -i -c "$(window_titled "$2")" 2>/dev/null
        wait_for 10 not_shown "$2" || miss "closing $2"
    else
        miss "opening $2"
    fi
}
window_round() {
    open_close "프레스레인 환경설정" Escape alt+e s
    open_close "프레스레인 프로그램 정보" Return alt+e i
    open_close "프레스레인 미디어 설정" wm alt+m r
    open_close "프레스레인 스크랩북" wm alt+a Return
    open_close "프레스레인 기사 -> 메일 발송" wm alt+a Down Down Return
    open_close "프레스레인 북마크" wm alt+o Down Down Return
    status_click 260 "프레스레인 포털검색"
    status_click 322 "프레스레인 메일검색"
    # The scrapbook pane (MY스크랩 on the toolbar) and back to the news pane, each once it shows.
    local news
    news=$(pane_look)
    xdotool mousemove --window "$win" 421 $((menu_bar + 26)) click 1
    wait_for 10 looks_other_than "$news" || miss "the scrapbook pane"
    local scrapbook
    scrapbook=$(pane_look)
    xdotool mousemove --window "$win" 117 $((menu_bar + 26)) click 1
    wait_for 10 looks_other_than "$scrapbook" || miss "back to the news pane"
    openings=$((openings + 1))
}
# What the panes under the toolbar show, as a checksum of their pixels.
pane_look() { import -window "$win" -crop 400x300+10+$((menu_bar + 70)) rgb:- 2>/dev/null | md5sum; }
looks_other_than() { [ "$(pane_look)" != "$1" ]; }

light_page() {
    keys ctrl+l
    xdotool type --delay 5 "$base/p/1"
    xdotool key Return
    wait_for 20 titled "::: soak 1\$" || miss "page 1"
}

loads=0 plays=0 openings=0 rounds=0 picks=0 most_offsite=0
echo "step,seconds,loads,plays,openings,pss_mb,processes,threads,fds,renderers,offsite" >"$out/soak.csv"
# The default browser is never started: whatever the program hands it is only noted.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$*" >>"%s/default_browser.log"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
PATH="$work/bin:$PATH" QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --ignore-certificate-errors \
--host-resolver-rules=\"MAP * 127.0.0.1:$pages_port, EXCLUDE localhost, EXCLUDE 127.0.0.1\"" \
    "$app/lane_desk" >"$work/lane_desk.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
wait_for 60 main_window >/dev/null || { echo "lane_desk did not show its main window"; exit 1; }
win=$(main_window)
wait_for 30 titled '::: soak 0$' ||
    { echo "the start page did not load: $(xdotool getwindowname "$win")"; import -window root "$out/failed.png"; exit 1; }
sleep 6  # the splash closes after five seconds
height=$(xwininfo -id "$win" | awk '/Height:/ {print $2}')
media_geometry
xdotool windowactivate --sync "$win" 2>/dev/null
xdotool mousemove $((cx + 80)) $((bar_top + 13)) click 1  # the media button shows the pane
wait_for 10 tray_icon >/dev/null || { echo "lane_desk showed no tray icon"; exit 1; }
read -r tray_x tray_y < <(xwininfo -id "$(tray_icon)" | awk '/Absolute upper-left X/ {x=$4}
    /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x + int(w / 2), y + h - 4}')

start=$SECONDS
log_mark=$(wc -l <"$work/pages.log")
step=0
record 0
recorded=$SECONDS
declare -A spent  # milliseconds spent on each kind of step
while [ $((SECONDS - start)) -lt "$max_seconds" ] &&
    { [ "$loads" -lt "$max_loads" ] || [ "$plays" -lt "$max_plays" ] || [ "$openings" -lt "$max_openings" ]; }; do
    # Page rounds and plays keep pace with the time, so that they reach their counts as it ends
    # (they are the quicker steps: the machine reaches them); the window rounds, the slowest,
    # fill the time in between, and every kind goes on once the others are done. A record follows
    # each page round.
    loads=$(counted_loads)
    next=$(awk -v l="$loads" -v ml="$max_loads" -v p="$plays" -v mp="$max_plays" -v o="$openings" \
        -v mo="$max_openings" -v t=$((SECONDS - start)) -v mt="$max_seconds" 'BEGIN {
        due = t / mt
        if (l < ml && l / ml <= due) print "pages"
        else if (p < mp && p / mp <= due) print "play"
        else if (o < mo) print "windows"
        else if (l < ml) print "pages"
        else print "play" }')
    began=$(date +%s%N)
    case "$next" in
        pages) page_round ;;
        play) play_and_stop ;;
        windows) window_round ;;
    esac
    spent[$next]=$((${spent[$next]:-0} + ($(date +%s%N) - began) / 1000000))
    kill -0 "$app_pid" 2>/dev/null || { echo "lane_desk ended during the soak"; exit 1; }
    [ "$next" = pages ] || [ $((SECONDS - recorded)) -ge 40 ] || continue
    step=$((step + 1))
    # Every record is taken on the same light page, not on whichever page the round ended.
    light_page
    sleep 1
    record "$step"
    recorded=$SECONDS
done
# The last record once the engine has had time to let go of what the last round used.
light_page
sleep 10
record "$((step + 1))"
soak_seconds=$((SECONDS - start))

kill "$app_pid" 2>/dev/null
wait_for 20 bash -c "! kill -0 $app_pid 2>/dev/null"

gnuplot <<EOF
set terminal pngcairo size 1100,700 noenhanced
set output "$out/soak.png"
set datafile separator ","
set key top left
set multiplot layout 2,1 title "lane_desk soak (SOAK_SCALE $scale): $loads loads, $plays plays, $openings openings of each window"
set xlabel "seconds"
set ylabel "MB"
plot "$out/soak.csv" using 2:6 with linespoints title "PSS of the process tree"
set ylabel "count"
plot "$out/soak.csv" using 2:8 with linespoints title "threads", "" using 2:9 with linespoints title "fds", \
     "" using 2:7 with linespoints title "processes", "" using 2:10 with linespoints title "renderers"
unset multiplot
EOF

# The summary: the end against the first tenth of the records after the warm-up round.
awk -F, -v loads="$loads" -v plays="$plays" -v openings="$openings" -v secs="$soak_seconds" \
    -v missed="$failures" -v picks="$picks" -v away="$most_offsite" \
    -v popups="$(tail -n +"$((log_mark + 1))" "$work/pages.log" | grep -c ' /pop/')" 'NR > 1 {n++; pss[n] = $6; thr[n] = $8; fd[n] = $9; ren[n] = $10}
    END {
        first = 3; last = first + int((n - 2) / 10)
        if (last < first) last = first
        for (i = first; i <= last; i++) {
            s += pss[i]; c++
            if (thr[i] > mt) mt = thr[i]; if (fd[i] > mf) mf = fd[i]; if (ren[i] > mr) mr = ren[i]
        }
        base = s / c
        growth = (pss[n] - base) / base * 100
        # The counts at the end: the least of the last tenth, the level they come back to (an idle
        # worker thread of the engine or the player comes and goes between two records; a leak
        # raises the floor).
        et = thr[n]; ef = fd[n]; er = ren[n]
        for (i = n - (last - first); i < n; i++) {
            if (thr[i] < et) et = thr[i]; if (fd[i] < ef) ef = fd[i]; if (ren[i] < er) er = ren[i]
        }
        printf "soak: %d s, %d loads (%d of them sites from the catalogue), %d plays, %d openings of each window, %d missed steps\n", secs, loads, picks, plays, openings, missed
        printf "windows opened by the pages themselves (loaded into the hidden sink): %d\n", popups
        printf "connections off the machine: at most %d at a record (goal: none)\n", away
        printf "PSS: %.0f MB in the first tenth, %d MB at the end: %+.1f %% (goal: at most +10 %%) %s\n", base, pss[n], growth, growth <= 10 ? "met" : "NOT MET"
        printf "threads: %d at most in the first tenth, %d at least in the last (goal: no growth) %s\n", mt, et, et <= mt ? "met" : "NOT MET"
        printf "fds: %d at most in the first tenth, %d at least in the last (goal: no growth) %s\n", mf, ef, ef <= mf ? "met" : "NOT MET"
        printf "renderers: %d at most in the first tenth, %d at least in the last (goal: no growth) %s\n", mr, er, er <= mr ? "met" : "NOT MET"
    }' "$out/soak.csv"
echo "time spent: page rounds $((${spent[pages]:-0} / 1000)) s ($rounds), plays $((${spent[play]:-0} / 1000)) s, window rounds $((${spent[windows]:-0} / 1000)) s"
[ -s "$work/missed" ] && { echo "missed steps (first 5):"; head -5 "$work/missed"; }
echo "CSV: $out/soak.csv  plot: $out/soak.png"
[ -s "$work/default_browser.log" ] && echo "handed to the default browser: $(head -3 "$work/default_browser.log")"
# The servers end first: the timing starts its own on the same ports (and the same display).
for p in "${servers[@]}"; do kill "$p" 2>/dev/null; done
for p in "${servers[@]}"; do wait_for 20 bash -c "! kill -0 $p 2>/dev/null"; done
bash "$here/page_load.sh" "$build" "${PAGE_LOAD_ROUNDS:-3}" 40 | sed 1d
