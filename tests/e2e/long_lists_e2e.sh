#!/usr/bin/env bash
# End-to-end: years of records. On the installed program, with 5,000 bookmarks and 10,000 scraps
# and a window saved on a screen larger than the test display: the window comes up whole on the
# screen; "북마크" shows its window at once and lists every bookmark in file order; closing it
# writes the file back byte for byte; "MY스크랩" lists every scrap in file order. The times to the
# windows are printed, not judged (bench/long_lists.sh measures them). The loopback server logs
# the pages the clicked rows open. Arguments: build folder, article server, lane_desk_loopback,
# its product server port, screenshot folder.
build="$1"
article_server="$2"
loopback_program="$3"
server_port="$4"
shots="$5"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
log="$work/requests.log"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# click WINDOW X Y [CLICK_ARGS]: a click at a point of the window's client area.
click() {
    local args
    read -ra args <<<"${4:-1}"
    xdotool mousemove --window "$1" "$2" "$3" click "${args[@]}"
}
# The frame of a window (its client area and the window manager's borders) as X Y W H.
frame_of() {
    local x y w h l r t b
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4}
        /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    IFS=', ' read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
    echo "$((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))"
}
on_screen() {  # on_screen WINDOW: its whole frame lies inside the screen
    local x y w h sw sh
    read -r x y w h < <(frame_of "$1")
    read -r sw sh < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
    echo "frame ${w}x${h}+${x}+${y} on a ${sw}x${sh} screen"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ]
}

install_app
cp "$loopback_program" "$app/lane_desk"
serve "$article_server" 280 "$log" "$server_port"
base="http://127.0.0.1:$served_port"
printf '%s/article?id=1|0\r\n' "$base" >"$app/lane_desk_setting.res"
# Saved at 3840x2160 on a larger screen.
printf '0|0|57600|32400\r\n' >"$app/lane_desk_x_y_setting.res"
seq 1 5000 | awk -v b="$base" '{printf "즐겨찾기 %d|%s/bookmarked?n=%d\r\n", $1, b, $1}' |
    iconv -f UTF-8 -t CP949 >"$app/bookmark.res"
cp "$app/bookmark.res" "$work/bookmark.before"
seq 1 10000 | awk -v b="$base" '{printf "2026-12-13|기사 %d|%s/bookmarked?s=%d\r\n", $1, b, $1}' |
    iconv -f UTF-8 -t CP949 >"$app/scrapbook.res"

launch "$app/lane_desk"
check "the main window opens on the start page" wait_for 40 titled '::: 스크랩할 기사$'
settle_main_window
# The window manager may give the frame its borders a moment after the window is placed.
check "a window saved on a larger screen comes up whole on this one" wait_for 5 on_screen "$win"
shot long-lists-main-window

# The bookmarks window: shown first, then filled. The first row opens the first bookmark; End and
# a click on the bottom row open the last one once all are listed.
start=$(now_ms)
click "$win" 187 $((menu_bar + 71))
check "북마크 shows its window" wait_for 15 shown "프레스레인 북마크"
echo "the bookmarks window showed $(($(now_ms) - start)) ms after the click"
form=$(window_titled "프레스레인 북마크")
read -r _ _ _ form_h < <(frame_of "$form")
shot long-lists-bookmarks
read -r _ _ _ form_h < <(xwininfo -id "$form" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print 0, 0, w, h}')
first_row=(200 202)
last_row=(200 $((form_h - 71)))
click "$form" "${first_row[@]}"
check "the first row opens the first bookmark" wait_for 15 requested "/bookmarked?n=1"
last_bookmark_listed() {
    xdotool key End
    click "$form" "${last_row[@]}"
    wait_for 2 requested "/bookmarked?n=5000"
}
check "End and the bottom row open the last bookmark" wait_for 20 last_bookmark_listed
shot long-lists-bookmarks-end
wmctrl -i -c "$form"
check "the close box closes the bookmarks window" wait_for 15 not_shown "프레스레인 북마크"
check "closing writes the 5,000 bookmarks back byte for byte" \
    cmp -s "$app/bookmark.res" "$work/bookmark.before"

# The scrapbook pane: the preview opens the first scrap once the list is whole; End and a
# double-click on the bottom row open the last one.
start=$(now_ms)
click "$win" 420 $((menu_bar + 35))
check "MY스크랩 lists the scraps and opens the first" wait_for 30 requested "/bookmarked?s=1"
echo "the scrapbook pane had every scrap $(($(now_ms) - start)) ms after the click"
shot long-lists-scrapbook
click "$win" 200 $((menu_bar + 118))
last_scrap_listed() {
    xdotool key End
    click "$win" 200 $((menu_bar + 206)) "--repeat 2 --delay 120 1"
    wait_for 2 requested "/bookmarked?s=10000"
}
check "End and a double-click on the bottom row open the last scrap" wait_for 20 last_scrap_listed
shot long-lists-scrapbook-end

# Closed on this screen, the window is saved as it is shown: inside the screen.
wmctrl -i -c "$win"
check "closing ends the program" wait_for 20 gone "$app_pid"
saved_inside() {
    local l t w h sw sh
    IFS='|' read -r l t w h < <(tr -d '\r' <"$app/lane_desk_x_y_setting.res")
    read -r sw sh < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
    echo "saved $l|$t|$w|$h"
    [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ $((l + w)) -le $((sw * 15)) ] && [ $((t + h)) -le $((sh * 15)) ]
}
check "the saved geometry is the window inside the screen" saved_inside

finish
